#pragma once
// The support mail address and the terms and privacy pages opened from the
// settings popup. Read from assets/config/SupportLinks.json; a missing or bad
// file logs a line and leaves the placeholder values below.
#include <string>
#include <string_view>

struct SupportLinks {
  std::string supportMailAddress = "support@quillmoor.example";
  std::string termsOfServiceUrl = "https://quillmoor.example/terms";
  std::string privacyPolicyUrl = "https://quillmoor.example/privacy";

  /// Parses the settings text; fields absent or of the wrong type keep their
  /// defaults (each logged).
  static SupportLinks FromJsonText(std::string_view text);
  /// The shipped settings, read once per process.
  static const SupportLinks& Get();

  /// "mailto:" + address + "?subject=" + escaped "Quillmoor Support" +
  /// "&body=" + escaped "Quillmoor<br>Player ID : {id}<br><br>"; escaping is
  /// web-form percent encoding with every "+" then sent as "%20".
  static std::string SupportMailUrl(std::string_view address, std::string_view playerId);
};
