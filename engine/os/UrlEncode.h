#pragma once
// Percent-encoding of text the way a web form field is sent
// (application/x-www-form-urlencoded).
#include <string>
#include <string_view>

namespace engine::os {

/// Encodes UTF-8 `text`: ASCII letters, digits and "*-._" stay, a space becomes
/// "+", every other byte becomes "%XX" (upper-case hex). Callers that need
/// "%20" for spaces (mail links) replace "+" afterwards: a literal "+" is
/// already "%2B", so the replacement touches only former spaces.
std::string formEncode(std::string_view text);

/// formEncode, then every "+" replaced by "%20".
std::string formEncodeSpacesAs20(std::string_view text);

}  // namespace engine::os
