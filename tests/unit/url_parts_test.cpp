// Cracking of addresses for the HTTP client: parts, the secure rule, the address handed to the
// transfer library and the base address.
#include "account/url_parts.h"

#include <gtest/gtest.h>

#include "util/utf.h"

namespace {

TEST(UrlPartsTest, CracksSchemeHostPortPathAndExtra) {
    const UrlParts parts(L"HTTPS://user:secret@Api.Example.com:8443/v1/token?user=a%20b#top");
    ASSERT_TRUE(parts.IsValid());
    EXPECT_EQ(parts.Scheme(), L"HTTPS");
    EXPECT_EQ(parts.Host(), L"Api.Example.com");
    EXPECT_EQ(parts.Port(), 8443u);
    EXPECT_EQ(parts.Path(), L"/v1/token");
    EXPECT_EQ(parts.ExtraInfo(), L"?user=a%20b#top");
    EXPECT_EQ(BaseUrlOf(parts), L"HTTPS://Api.Example.com");
}

TEST(UrlPartsTest, DefaultPortsFollowTheScheme) {
    EXPECT_EQ(UrlParts(L"http://example.com").Port(), 80u);
    EXPECT_EQ(UrlParts(L"https://example.com").Port(), 443u);
    EXPECT_EQ(UrlParts(L"https://example.com:/x").Port(), 443u);
    const UrlParts v6(L"http://[::1]:8080/status");
    EXPECT_EQ(v6.Host(), L"[::1]");
    EXPECT_EQ(v6.Port(), 8080u);
}

TEST(UrlPartsTest, AddressesThatCannotBeCrackedHaveNoHostAndPort80) {
    for (const wchar_t* url :
         {L"", L"example.com/path", L"ftp://example.com/file", L"file:///etc/passwd", L"http://",
          L"http://:8080/", L"http://example.com:0/", L"http://example.com:65536/",
          L"http://example.com:80x/", L"http://[::1/"}) {
        const UrlParts parts(url);
        EXPECT_FALSE(parts.IsValid()) << ToUtf8(url);
        EXPECT_EQ(parts.Host(), L"");
        EXPECT_EQ(parts.Port(), 80u);
        EXPECT_EQ(parts.RequestUrl(), "");
        EXPECT_FALSE(parts.IsSecure());
    }
}

TEST(UrlPartsTest, PortOrSchemeMakeARequestSecure) {
    EXPECT_TRUE(UrlParts(L"https://example.com:8080/").IsSecure());
    EXPECT_TRUE(UrlParts(L"HtTpS://example.com/").IsSecure());
    EXPECT_TRUE(UrlParts(L"http://example.com:443/").IsSecure());
    EXPECT_FALSE(UrlParts(L"http://example.com:8443/").IsSecure());

    EXPECT_EQ(UrlParts(L"http://example.com:443/a").RequestUrl(), "https://example.com:443/a");
    EXPECT_EQ(UrlParts(L"HTTPS://example.com/a?b=1").RequestUrl(), "https://example.com:443/a?b=1");
    EXPECT_EQ(UrlParts(L"http://example.com?q").RequestUrl(), "http://example.com:80/?q");
}

TEST(UrlPartsTest, RequestUrlEscapesWhatMayNotStandInAnAddress) {
    EXPECT_EQ(UrlParts(L"http://h/My File\u00e9.pdf?x=\"1\"").RequestUrl(),
              "http://h:80/My%20File%C3%A9.pdf?x=%221%22");
    // Escapes that are already there stay as they are.
    EXPECT_EQ(UrlParts(L"http://h/a%20b").RequestUrl(), "http://h:80/a%20b");
}

}  // namespace
