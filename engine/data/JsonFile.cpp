/*
 * Reads JSON text strictly, from a string or a whole file, and reports problems as text that
 * starts with a label. ReadJsonFile loads the bytes and passes them to ParseJsonText, which first
 * scans the nesting depth and only then parses. During the parse a callback feeds each event to
 * DuplicateKeyFinder, whose finding is turned into an error once the parse has succeeded.
 */
#include "engine/data/JsonFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace gw {
namespace {

// Tracks where the parser is, as a JSON pointer, to tell which object holds a repeated key.
class DuplicateKeyFinder {
 public:
  // Mirrors the parser's nesting with one frame per open object or array. For
  // {"a":[5,{"b":1,"b":2}]} the frames at the second "b" have the segments "", "a" and "1", so the
  // message names the object at /a/1.
  bool OnEvent(Json::parse_event_t event, const Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        frames_.push_back({event == E::object_start, NextSegment(), {}, {}, 0});
        break;
      case E::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        // Only the first repeated key is kept; later ones do not overwrite it.
        if (!top.keys.insert(top.key).second && !found_)
          found_ = "key \"" + top.key + "\" appears twice in " + Pointer();
        break;
      }
      case E::value:
        // Simple values advance the index here, while nested arrays and objects advance it in
        // NextSegment when they open, so each element counts once.
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().nextIndex;
        break;
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        break;
    }
    // Returning false would make the parser drop the value.
    return true;
  }
  const Error& found() const { return found_; }

 private:
  struct Frame {
    bool isObject;
    std::string segment;
    std::string key;
    std::set<std::string> keys;
    size_t nextIndex;
  };

  std::string NextSegment() {
    if (frames_.empty()) return "";
    Frame& top = frames_.back();
    return top.isObject ? top.key : std::to_string(top.nextIndex++);
  }
  std::string Pointer() const {
    std::string out;
    // Starts at 1 because the outermost frame has no segment.
    for (size_t i = 1; i < frames_.size(); ++i) out += "/" + frames_[i].segment;
    return out.empty() ? "the top-level object" : "the object at " + out;
  }

  std::vector<Frame> frames_;
  Error found_;
};

}  // namespace

Error CheckJsonDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Line breaks are counted before the string check, so that one inside a string still keeps the
    // position right.
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        return "arrays and objects nest deeper than " + std::to_string(maxDepth) +
               " levels at line " + std::to_string(line) + ", column " +
               std::to_string(i - lineStart + 1);
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket must not push the depth below zero; the parser reports it later.
      --depth;
    }
  }
  return std::nullopt;
}

Error ParseJsonText(std::string_view text, const std::string& label, Json& out) {
  if (Error tooDeep = CheckJsonDepth(text)) return label + ": malformed JSON: " + *tooDeep;
  DuplicateKeyFinder finder;
  Json::parser_callback_t callback = [&finder](int, Json::parse_event_t event, Json& parsed) {
    return finder.OnEvent(event, parsed);
  };
  try {
    out = Json::parse(text.begin(), text.end(), callback);
  } catch (const Json::exception& e) {
    // The parser's own text carries the line and column; its "[json.exception...]" prefix does
    // not help a designer.
    std::string what = e.what();
    if (size_t close = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    return label + ": malformed JSON: " + what;
  }
  // By now `out` holds the parsed value, with the last of the repeated keys, so callers must go by
  // the returned error and not by `out`.
  if (finder.found()) return label + ": " + *finder.found();
  return std::nullopt;
}

Error ReadJsonFile(const std::string& file, Json& out) {
  // Binary mode keeps the bytes as they are in the file, with no line-end translation before
  // parsing.
  std::ifstream in(file, std::ios::binary);
  if (!in) return file + ": cannot open the file";
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return file + ": cannot read the file";
  return ParseJsonText(text.str(), file, out);
}

}  // namespace gw
