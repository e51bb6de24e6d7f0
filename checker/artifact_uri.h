#ifndef VARNEL_CHECKER_ARTIFACT_URI_H_
#define VARNEL_CHECKER_ARTIFACT_URI_H_

#include <string>
#include <string_view>

namespace varnel {

// The checked file's path as the URI reference (RFC 3986) of a SARIF
// artifactLocation. A relative path stays a relative reference, resolved
// against the folder the checker ran in: "data/my file#2.dat" becomes
// "data/my%20file%232.dat". An absolute path becomes a file: URI:
// "/home/me/ü.dat" becomes "file:///home/me/%C3%BC.dat". Every byte but
// letters, digits, "-", ".", "_", "~" and the slashes between folders is
// written as %XX, each byte of a UTF-8 character and any other byte alike,
// so that whatever the path holds the reference is valid and means that
// file; "#", "?", "%" and ":" are never read as parts of the URI.
//
// On Windows a backslash separates folders as a slash does, and a path
// that starts with a drive ("C:\data\f.dat", "file:///C:/data/f.dat") or a
// server ("\\host\share\f.dat", "file://host/share/f.dat") is absolute.
// Elsewhere a backslash is a byte of a name, written %5C.
std::string artifactUri(std::string_view path);

}  // namespace varnel

#endif  // VARNEL_CHECKER_ARTIFACT_URI_H_
