/*
 * Checks how a file path becomes a URI: relative paths, absolute paths, and backslashes, which are
 * separators on Windows and ordinary bytes elsewhere. The expected texts follow the
 * percent-encoding rules of RFC 3986.
 */
#include "checker/artifact_uri.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

struct UriCase {
  std::string path;
  std::string uri;
};

TEST(ArtifactUri, RelativePathsStayRelativeWithTheirBytesEncoded) {
  // Letters, digits, slashes and - . _ ~ pass through; other bytes become % and two capital
  // hexadecimal digits, so the two bytes of ü give %C3%BC.
  const UriCase cases[] = {
      {"therm.dat", "therm.dat"},
      {"data/therm-1_a.b~c.dat", "data/therm-1_a.b~c.dat"},
      {"my file.dat", "my%20file.dat"},
      {"run#2/therm.dat", "run%232/therm.dat"},
      {"100%.dat", "100%25.dat"},
      {"a?b.dat", "a%3Fb.dat"},
      // A colon in the first segment would read as a scheme.
      {"c:therm.dat", "c%3Atherm.dat"},
      {"th\xC3\xBCrm.dat", "th%C3%BCrm.dat"},  // ü in UTF-8
      {"\xFF\x01.dat", "%FF%01.dat"},          // bytes that are not UTF-8
      {"../shared/data/x.dat", "../shared/data/x.dat"},
      {"./x.dat", "./x.dat"},
      {"a(1)+b,c;d=e&f'g!h$i*j@k.dat",
       "a%281%29%2Bb%2Cc%3Bd%3De%26f%27g%21h%24i%2Aj%40k.dat"},
      {"", ""},
  };
  for (const UriCase& c : cases) {
    EXPECT_EQ(artifactUri(c.path), c.uri) << c.path;
  }
}

TEST(ArtifactUri, AbsolutePathsAreFileUris) {
  const UriCase cases[] = {
      {"/home/me/therm.dat", "file:///home/me/therm.dat"},
      {"/tmp/a b/#1/\xC3\xBC%.dat", "file:///tmp/a%20b/%231/%C3%BC%25.dat"},
      {"/", "file:///"},
  };
  for (const UriCase& c : cases) {
    EXPECT_EQ(artifactUri(c.path), c.uri) << c.path;
  }
}

TEST(ArtifactUri, BackslashesAsTheSystemReadsThem) {
#if defined(_WIN32)
  // A drive letter needs a slash put before it, and its colon stays; the host of a \\host\share
  // path becomes the host of the URI.
  const UriCase cases[] = {
      {"data\\therm.dat", "data/therm.dat"},
      {"C:\\data\\my file.dat", "file:///C:/data/my%20file.dat"},
      {"c:/data/therm.dat", "file:///c:/data/therm.dat"},
      {"\\\\host\\share\\therm.dat", "file://host/share/therm.dat"},
      {"\\data\\therm.dat", "file:///data/therm.dat"},
  };
#else
  // A backslash is a byte of the name: the file a\b.dat is in this folder.
  const UriCase cases[] = {
      {"data\\therm.dat", "data%5Ctherm.dat"},
      {"C:\\data\\therm.dat", "C%3A%5Cdata%5Ctherm.dat"},
  };
#endif
  for (const UriCase& c : cases) {
    EXPECT_EQ(artifactUri(c.path), c.uri) << c.path;
  }
}

}  // namespace
}  // namespace varnel
