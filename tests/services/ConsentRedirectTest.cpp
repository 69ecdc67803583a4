/*
 * Checks that the consent lookup does not follow a redirect from HTTPS to plain HTTP. Two local
 * servers stand by, and their hit counts show which one was asked.
 */
#include "menus/MenuFixture.hpp"

#include "menus/UIMainMenu.hpp"
#include "support/LocalHttpServer.hpp"

using engine::Config;
using testing_support::LocalHttpServer;

namespace {

constexpr const char* kPanel = "Canvas/TermsAndPrivacyPanel";
constexpr const char* kAccepted = "terms_privacy_accepted";

// The geolocation service over HTTPS on 127.0.0.1, and a plain HTTP one it sends players to.
class ConsentRedirectTest : public menus_test::MenuFixture {
  protected:
    LocalHttpServer geo{true};
    LocalHttpServer plain;

    // Left empty so that a test can set its routes before it opens the menu.
    void SetUp() override {}
    void Configure() override {
        MenuFixture::Configure();
        const auto certificate = h.dataDir() / "geo.pem";
        geo.WriteCertificate(certificate);
        Config::Set(UIMainMenu::kGeoUrlSetting, geo.Url("/"));
        // The server's own certificate is named as the authority, so the lookup fails for the
        // redirect and not for the TLS handshake.
        Config::Set(UIMainMenu::kGeoCaSetting, certificate.string());
    }
};

TEST_F(ConsentRedirectTest, ARedirectToPlainHttpIsAFailedLookup) {
    plain.Route("/", {.body = R"({"country":"US","region":"Texas"})"});
    geo.Route("/",
              {.status = 302, .body = "", .extraHeaders = "Location: " + plain.Url("/") + "\r\n"});
    OpenMenu();
    ASSERT_TRUE(WaitFor([&] { return h.LogContains("geolocation failed"); }));
    // A few more frames give a late effect time to show before its absence is checked.
    h.Step(5);
    EXPECT_EQ(plain.hits("/"), 0);
    EXPECT_FALSE(SettingsStore::HasKey(kAccepted));
    EXPECT_FALSE(h.LogContains("i am out ip block"));
    EXPECT_FALSE(Shown(kPanel));

    // As after any failed lookup, the next entry to the menu asks again.
    geo.Route("/", {.body = R"({"country":"DE"})"});
    h.LoadScene("MainMenu");
    EXPECT_TRUE(WaitFor([&] { return Shown(kPanel); }));
    // One hit for the redirect and one for the second entry.
    EXPECT_EQ(geo.hits("/"), 2);
}

} // namespace
