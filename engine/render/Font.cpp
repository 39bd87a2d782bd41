/*
 * Turns UTF-8 text into white textures with SDL_ttf and remembers the results. measure() and
 * render() first look for the text and style in the cache; on a miss, layout() decodes the text,
 * picks a face per glyph and breaks lines, and render() goes on to rasterise() the lines into an
 * image. SDL_ttf and the font files are opened on first use and kept in Impl until it is
 * destroyed. A primary font that fails to open sets a lasting flag that turns later calls into
 * empty results.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Only builds the paths; whether a file exists shows when Impl::font() first opens it.
FontFiles FontFiles::system() {
  const std::string comfortaa = "/usr/share/fonts/truetype/comfortaa/";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  return {comfortaa + "Comfortaa-Regular.ttf", comfortaa + "Comfortaa-Bold.ttf", dejavu + "DejaVuSans.ttf",
          dejavu + "DejaVuSans-Bold.ttf"};
}

namespace {

enum Face { Regular = 0, Bold = 1, Fallback = 2, FallbackBold = 3, FaceCount = 4 };

struct Glyph {
  char32_t cp;
  bool bold;
};

/// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE2 >> 4 is 14, so three bytes. E2 80 A2 then decodes to
    // U+2022. A stray continuation byte gets 0 and is treated as malformed.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Only the lead byte is skipped, so good text after it survives: E2 41 42 gives U+FFFD, A, B.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Inverse of decodeUtf8(), used to hand regrouped glyphs back to SDL_ttf as strings.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80)
    out += static_cast<char>(cp);
  else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

/// Code points with their bold flag; "<b>" and "</b>" switch bold when rich.
std::vector<Glyph> parse(const std::string& text, bool rich, bool bold) {
  std::vector<Glyph> out;
  auto cps = decodeUtf8(text);
  // A count rather than a flag, so in "<b>a<b>b</b>c</b>" the c is still bold. A stray closing tag
  // is held at 0, and a '<' that starts neither tag is kept as an ordinary glyph.
  int depth = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (rich && cps[i] == '<') {
      auto tagIs = [&](const char* tag) {
        std::size_t n = std::strlen(tag);
        if (i + n > cps.size()) return false;
        for (std::size_t k = 0; k < n; ++k)
          if (cps[i + k] != static_cast<char32_t>(tag[k])) return false;
        return true;
      };
      if (tagIs("<b>")) {
        ++depth;
        // The loop's own ++i steps over the third character of the tag.
        i += 2;
        continue;
      }
      if (tagIs("</b>")) {
        depth = std::max(0, depth - 1);
        i += 3;
        continue;
      }
    }
    // Dropped so that "\r\n" breaks the line once and leaves no glyph behind.
    if (cps[i] == '\r') continue;
    out.push_back({cps[i], bold || depth > 0});
  }
  return out;
}

// Newline is left out on purpose: layout() splits paragraphs on it before it looks for words.
bool isSpace(char32_t c) { return c == ' ' || c == '\t'; }

// A run of glyphs drawn with one face, the unit that is measured and rendered in a single SDL_ttf
// call.
struct Segment {
  int face;
  std::string utf8;
  int width = 0;
};

struct Line {
  std::vector<Segment> segments;
  int width = 0;
};

// Ascent and lineSkip come from the regular face, even for lines that contain bold or fallback
// segments.
struct Layout {
  std::vector<Line> lines;
  int width = 0, height = 0;
  int ascent = 0, lineSkip = 0;
};

}  // namespace

struct Fonts::Impl {
  FontFiles files;
  bool ttfReady = false;
  // Set when SDL_ttf cannot start or the regular face cannot be opened at some size; nothing
  // resets it.
  bool missing = false;
  bool loggedMissing = false;
  std::map<std::pair<int, int>, TTF_Font*> open;  // (face, px) -> font; null: failed
  struct Cached {
    Vec2 size;
    std::shared_ptr<const Texture> texture;
    // Tells an entry that was only measured from one that was rendered and rightly has a null
    // texture.
    bool rendered = false;
  };
  std::unordered_map<std::string, Cached> cache;
  static constexpr std::size_t kCacheCap = 512;

  // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
  // TTF_Init succeeded.
  ~Impl() {
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
  }

  const std::string& pathOf(int face) const {
    switch (face) {
      case Bold: return files.bold;
      case Fallback: return files.fallback;
      case FallbackBold: return files.fallbackBold;
      default: return files.regular;
    }
  }

  bool init() {
    if (missing) return false;
    if (!ttfReady) {
      if (TTF_Init() != 0) {
        log::error("Fonts: SDL_ttf failed to start: {}", TTF_GetError());
        missing = true;
        return false;
      }
      ttfReady = true;
    }
    return true;
  }

  // Failures are stored as null too, so a bad file is tried once per face and size. Only a failing
  // regular face sets missing; for the other faces the caller has a substitute.
  TTF_Font* font(int face, int px) {
    auto key = std::make_pair(face, px);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* f = nullptr;
    const std::string& path = pathOf(face);
    if (!path.empty()) f = TTF_OpenFont(path.c_str(), px);
    if (!f && face == Regular) {
      missing = true;
      if (!loggedMissing) {
        log::error("Fonts: cannot open font file '{}' ({}); text will not be drawn", path, TTF_GetError());
        loggedMissing = true;
      }
    }
    open[key] = f;
    return f;
  }

  /// The face that draws `g`: the primary face, else a fallback that has the glyph.
  int faceFor(const Glyph& g, int px) {
    int primary = g.bold ? Bold : Regular;
    TTF_Font* f = font(primary, px);
    if (!f) {
      primary = Regular;
      f = font(Regular, px);
    }
    // ASCII skips the glyph lookup and stays with the primary face. Other code points try the
    // fallbacks in turn, bold ones preferring the bold fallback, and return to the primary face if
    // none has the glyph.
    if (g.cp < 0x80 || (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(g.cp)))) return primary;
    static constexpr int kBoldFallbacks[] = {FallbackBold, Fallback};
    static constexpr int kFallbacks[] = {Fallback};
    const std::span<const int> fallbacks =
        g.bold ? std::span<const int>(kBoldFallbacks) : std::span<const int>(kFallbacks);
    for (int fb : fallbacks) {
      TTF_Font* ff = font(fb, px);
      if (ff && TTF_GlyphIsProvided32(ff, static_cast<Uint32>(g.cp))) return fb;
    }
    return primary;
  }

  int textWidth(int face, int px, const std::string& s) {
    TTF_Font* f = font(face, px);
    if (!f || s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  /// Splits glyphs [b, e) into same-face segments and measures them.
  Line makeLine(const std::vector<Glyph>& gs, const std::vector<int>& faces, std::size_t b, std::size_t e, int px) {
    Line line;
    while (e > b && isSpace(gs[e - 1].cp)) --e;  // trailing spaces take no width
    for (std::size_t i = b; i < e; ++i) {
      if (line.segments.empty() || line.segments.back().face != faces[i]) line.segments.push_back({faces[i], {}});
      appendUtf8(line.segments.back().utf8, gs[i].cp);
    }
    // Measured as whole strings, so that spacing between neighbouring glyphs of a segment counts.
    // A line of nothing but spaces has no segments and width 0.
    for (auto& s : line.segments) {
      s.width = textWidth(s.face, px, s.utf8);
      line.width += s.width;
    }
    return line;
  }

  bool layout(const std::string& text, const TextStyle& style, Layout& out) {
    if (!init()) return false;
    int px = std::max(1, static_cast<int>(std::lround(style.sizePx)));
    TTF_Font* primary = font(Regular, px);
    if (!primary) return false;
    out.ascent = TTF_FontAscent(primary);
    out.lineSkip = TTF_FontLineSkip(primary);
    auto gs = parse(text, style.richText, style.bold);
    std::vector<int> faces(gs.size());
    for (std::size_t i = 0; i < gs.size(); ++i) faces[i] = gs[i].cp == '\n' ? Regular : faceFor(gs[i], px);
    // Rounded down so that lines stay within the requested width: 100.9 wraps at 100. A width
    // below 1 becomes 0 and turns wrapping off.
    const int wrap = style.wrapWidthPx > 0 ? static_cast<int>(std::floor(style.wrapWidthPx)) : 0;

    std::size_t paraStart = 0;
    // The <= lets a final newline open one more, empty line: "a\n" has two glyphs, and the second
    // pass starts at 2 and adds a line without segments.
    while (paraStart <= gs.size()) {
      std::size_t paraEnd = paraStart;
      while (paraEnd < gs.size() && gs[paraEnd].cp != '\n') ++paraEnd;
      if (wrap <= 0) {
        out.lines.push_back(makeLine(gs, faces, paraStart, paraEnd, px));
      } else {
        std::size_t lineStart = paraStart;
        while (true) {
          // Greedy: take words while the line fits; a word wider than the line is cut.
          std::size_t end = lineStart, accepted = lineStart;
          while (end < paraEnd) {
            std::size_t wordEnd = end;
            while (wordEnd < paraEnd && isSpace(gs[wordEnd].cp)) ++wordEnd;
            while (wordEnd < paraEnd && !isSpace(gs[wordEnd].cp)) ++wordEnd;
            // The whole candidate line is measured again, not just the new word. With wrap 100, if
            // "one two" measures 90 and "one two six" 130, the line ends after "two" and "six"
            // starts the next.
            if (makeLine(gs, faces, lineStart, wordEnd, px).width <= wrap) {
              accepted = end = wordEnd;
              continue;
            }
            if (accepted == lineStart) {  // first word alone is too wide: cut it
              // At least one glyph is taken even if it is wider than the wrap width; otherwise
              // lineStart would not advance and the loop would not end.
              std::size_t cut = lineStart + 1;
              while (cut < wordEnd && makeLine(gs, faces, lineStart, cut + 1, px).width <= wrap) ++cut;
              accepted = cut;
            }
            break;
          }
          if (end >= paraEnd && accepted == end) accepted = paraEnd;
          out.lines.push_back(makeLine(gs, faces, lineStart, accepted, px));
          // Spaces at the break are dropped, so the next line starts on a word and trailing spaces
          // add no line of their own.
          lineStart = accepted;
          while (lineStart < paraEnd && isSpace(gs[lineStart].cp)) ++lineStart;
          if (lineStart >= paraEnd) break;
        }
      }
      if (paraEnd >= gs.size()) break;
      paraStart = paraEnd + 1;
    }
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    int n = static_cast<int>(out.lines.size());
    const float skip = static_cast<float>(out.lineSkip) * style.lineSpacing;
    const float fontHeight = static_cast<float>(TTF_FontHeight(primary));
    // Line spacing stretches the gaps, not the last line: font height 36, line skip 40, spacing
    // 1.5 and three lines give 36 + 2 * 60 = 156.
    out.height = static_cast<int>(std::ceil(fontHeight + static_cast<float>(n - 1) * skip));
    // Text with nothing to show, such as "<b></b>", measures zero in both directions.
    if (out.width == 0 && n == 1 && out.lines[0].segments.empty()) out.height = 0;
    return true;
  }

  // "Hi" at 32 px, centred, rich, spacing 1, no wrap becomes "Hi", the separator, then
  // "512,1,r,1000,0". Colour is left out because the pixels are white and tinted later. A new
  // style field that affects layout or pixels must be added here.
  std::string key(const std::string& text, const TextStyle& s) const {
    std::string k = text;
    k += '\x1f';
    k += std::to_string(std::lround(s.sizePx * 16)) + ',' + std::to_string(static_cast<int>(s.align)) + ',' +
         (s.bold ? "b" : "") + (s.richText ? "r" : "") + ',' + std::to_string(std::lround(s.lineSpacing * 1000)) + ',' +
         std::to_string(std::lround(s.wrapWidthPx));
    return k;
  }

  Cached& entry(const std::string& k) {
    // A full cache is emptied at once, but not when the key is already in it, as when a measured
    // text is now rendered. Textures that callers hold survive through their shared_ptr.
    if (cache.size() >= kCacheCap && !cache.count(k)) cache.clear();
    return cache[k];
  }

  std::shared_ptr<const Texture> rasterise(const std::string& text, const Layout& lay, const TextStyle& style) {
    if (lay.width <= 0 || lay.height <= 0) return nullptr;
    int px = std::max(1, static_cast<int>(std::lround(style.sizePx)));
    // Transparent white rather than transparent black, so filtering at glyph edges does not mix in
    // a dark fringe.
    Image img(lay.width, lay.height, 0x00ffffffu);
    const float skip = static_cast<float>(lay.lineSkip) * style.lineSpacing;
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < lay.lines.size(); ++li) {
      const Line& line = lay.lines[li];
      int x = style.align == TextAlign::Left    ? 0
              : style.align == TextAlign::Right ? lay.width - line.width
                                                : (lay.width - line.width) / 2;
      // Computed from the line index so that rounding does not add up: a skip of 43.2 puts lines
      // at 0, 43, 86 and 130.
      int lineTop = static_cast<int>(std::lround(static_cast<float>(li) * skip));
      for (const Segment& seg : line.segments) {
        TTF_Font* f = font(seg.face, px);
        // A segment that cannot be drawn still advances x, keeping the rest of the line where
        // layout() measured it.
        if (!f || seg.utf8.empty()) {
          x += seg.width;
          continue;
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, seg.utf8.c_str(), white);
        if (!s) {
          x += seg.width;
          continue;
        }
        // In RGBA32 the alpha is byte 3 of each pixel on either byte order, which the copy below
        // relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) {
          x += seg.width;
          continue;
        }
        // With a primary ascent of 30, a fallback face of ascent 34 starts 4 rows higher; rows
        // that fall outside the image are skipped.
        int top = lineTop + lay.ascent - TTF_FontAscent(f);  // shared baseline
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
          int ty = top + y;
          if (ty < 0 || ty >= img.height) continue;
          auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
          for (int xx = 0; xx < rgba->w; ++xx) {
            int tx = x + xx;
            if (tx < 0 || tx >= img.width) continue;
            std::uint32_t a = row[xx * 4 + 3];
            std::uint32_t& dst = img.at(tx, ty);
            // Keeps the stronger coverage where segments overlap, so the empty margin of one glyph
            // cannot erase its neighbour.
            if (a > (dst >> 24)) dst = 0x00ffffffu | (a << 24);
          }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        x += seg.width;
      }
    }
    return std::make_shared<Texture>(std::move(img), "text:" + text.substr(0, 32));
  }
};

Fonts::Fonts() : Fonts(FontFiles::system()) {}
Fonts::Fonts(FontFiles files) : impl_(std::make_unique<Impl>()) { impl_->files = std::move(files); }
Fonts::~Fonts() = default;

// Opens the regular face at 32 px as a probe, so a failure here also sets missing for later calls.
bool Fonts::available() const {
  if (!impl_->init()) return false;
  return impl_->font(Regular, 32) != nullptr;
}

std::size_t Fonts::cacheSize() const { return impl_->cache.size(); }

Vec2 Fonts::measure(const std::string& text, const TextStyle& style) {
  if (text.empty() || impl_->missing) return {};
  std::string k = impl_->key(text, style);
  if (auto it = impl_->cache.find(k); it != impl_->cache.end()) return it->second.size;
  Layout lay;
  // A failed layout is not cached.
  if (!impl_->layout(text, style, lay)) return {};
  auto& e = impl_->entry(k);
  e.size = {static_cast<float>(lay.width), static_cast<float>(lay.height)};
  return e.size;
}

std::shared_ptr<const Texture> Fonts::render(const std::string& text, const TextStyle& style) {
  if (text.empty() || impl_->missing) return nullptr;
  std::string k = impl_->key(text, style);
  // An entry made by measure() is no hit here; the text is laid out again and the same entry
  // completed.
  if (auto it = impl_->cache.find(k); it != impl_->cache.end() && it->second.rendered) return it->second.texture;
  Layout lay;
  if (!impl_->layout(text, style, lay)) return nullptr;
  auto tex = impl_->rasterise(text, lay, style);
  auto& e = impl_->entry(k);
  e.size = {static_cast<float>(lay.width), static_cast<float>(lay.height)};
  e.texture = tex;
  e.rendered = true;
  return tex;
}

}  // namespace engine
