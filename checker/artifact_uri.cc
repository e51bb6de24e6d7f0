#include "checker/artifact_uri.h"

namespace varnel {

namespace {

#if defined(_WIN32)
constexpr bool backslashSeparates = true;
#else
constexpr bool backslashSeparates = false;
#endif

bool isSeparator(char c) {
  return c == '/' || (backslashSeparates && c == '\\');
}

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// RFC 3986's unreserved characters, which never need encoding.
bool isUnreserved(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Appends part of a path: separators as "/", unreserved characters as they
// are, every other byte as %XX.
void appendEncoded(std::string& out, std::string_view part) {
  constexpr char hexDigits[] = "0123456789ABCDEF";
  for (const char c : part) {
    if (isSeparator(c)) {
      out += '/';
    } else if (isUnreserved(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += hexDigits[byte >> 4];
      out += hexDigits[byte & 0xF];
    }
  }
}

}  // namespace

std::string artifactUri(std::string_view path) {
  std::string uri;
  uri.reserve(path.size() + 16);
  if (backslashSeparates && path.size() >= 2 && isSeparator(path[0]) &&
      isSeparator(path[1])) {
    // \\host\share\...: the host is the URI's authority.
    uri = "file:";
    appendEncoded(uri, path);
  } else if (backslashSeparates && path.size() >= 3 &&
             isAsciiLetter(path[0]) && path[1] == ':' &&
             isSeparator(path[2])) {
    uri = "file:///";
    uri += path.substr(0, 2);
    appendEncoded(uri, path.substr(2));
  } else if (!path.empty() && isSeparator(path[0])) {
    uri = "file://";
    appendEncoded(uri, path);
  } else {
    appendEncoded(uri, path);
  }
  return uri;
}

}  // namespace varnel
