/*
 * Tests how TimeManager obtains the time over SNTP, from reading single replies up to a whole
 * query made by a routine. The queries go to a server on the loopback address, whose port and
 * time-out are set through Config before a routine asks. Frames are then stepped until the routine
 * has its answer. A failed query still answers, with the minimum date, and the reason goes to the
 * log.
 */
#include "core/TimeManager.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/net/UdpSocket.hpp"
#include "support/Harness.hpp"
#include "support/LocalTimeServer.hpp"
#include "support/StepUntil.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace std::chrono;
using testing_support::Harness;
using testing_support::LocalTimeServer;
using testing_support::StepUntil;

namespace {

constexpr std::uint32_t kNewYear2024 = 0xE93C7F00; // 2024-01-01 00:00:00 UTC, since 1900
constexpr std::uint32_t kHalfSecond = 0x80000000;

// Sets the process time zone for the test's life.
class ScopedTimeZone {
  public:
    // Keeps the former TZ, because the variable belongs to the whole process and would otherwise
    // leak into later tests. The C library takes up a changed TZ only with tzset, so both ends
    // call it.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // An empty old_ means that TZ was unset or empty before, and the variable is then removed.
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

  private:
    std::string old_;
};

// Asks for the time from a routine, as the game's screens do.
class TimeAsker : public engine::Behaviour {
  public:
    TimeManager::DateTime answer{};
    bool answered = false;

  protected:
    // Runs when the frames are stepped, not when the component is added, so a test has to step the
    // harness to get an answer.
    void Start() override { StartCoroutine(Ask()); }

  private:
    engine::Routine Ask() {
        co_await TimeManager::GetOnlineDateTime(answer);
        answered = true;
    }
};

class NetworkTimeTest : public ::testing::Test {
  protected:
    Harness h{Harness::EngineOnly()};

    // Must come before Ask, so that the query finds this address, port and time-out in Config.
    void UseServer(std::uint16_t port, int receiveTimeoutMs = 2000) {
        engine::Config::Set("time.server", "127.0.0.1");
        engine::Config::Set("time.port", std::to_string(port));
        engine::Config::Set("time.receive_timeout_ms", std::to_string(receiveTimeoutMs));
    }
    TimeAsker& Ask() {
        // The object stays in the scene after its answer, so the reference handed back can still
        // be read. Each call makes a new asker and with it a new query.
        auto& asker = engine::GameObject::Create("asker").AddComponent<TimeAsker>();
        EXPECT_TRUE(StepUntil(h, [&] { return asker.answered; }));
        return asker;
    }
};

// Builds the wall-clock value from its fields without consulting TZ, so expected values can be
// prepared before the zone is switched.
TimeManager::DateTime At(int y, unsigned mo, unsigned d, int hh, int mm, int ss, int ms) {
    return TimeManager::DateTime{local_days{year{y} / month{mo} / day{d}}} + hours{hh} +
           minutes{mm} + seconds{ss} + milliseconds{ms};
}

TEST(SntpReplyTest, ReadsOnlyAcceptableReplies) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> reply;
        std::optional<double> ms;
        std::string failure;
    };
    auto with = [](std::vector<std::uint8_t> r, std::size_t at, std::uint8_t v) {
        r[at] = v;
        return r;
    };
    // 0xE93C7F00 is 3913056000 seconds since 1900, and the fraction 0x80000000 is half of 2^32.
    // Together they make 3913056000500 ms.
    const auto good = LocalTimeServer::ServerReply(kNewYear2024, kHalfSecond);
    // Each rejected row spoils one thing in a good reply. The first byte holds leap indicator,
    // version and mode: 0xDC is 3, 3, 4, a server with an unsynchronised clock, 0x5C is 1, 3, 4
    // and is accepted, and 0x1B is 0, 3, 3, a client. Stratum 1 to 15 is usable, so 15 passes and
    // 16 fails. A small second count is taken as lying past the 2036 wrap, so 1 becomes 2^32 + 1
    // seconds.
    const Case cases[] = {
        {"half a second past 2024", good, 3913056000500.0, ""},
        {"after the 2036 rollover", LocalTimeServer::ServerReply(1, 0),
         (4294967296.0 + 1.0) * 1000.0, ""},
        {"longer than 48 bytes",
         [&] {
             auto r = good;
             r.resize(68);
             return r;
         }(),
         3913056000500.0, ""},
        {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), std::nullopt,
         "reply too short (12 bytes)"},
        {"client mode", with(good, 0, 0x1B), std::nullopt, "reply not in server mode"},
        {"stratum 0", with(good, 1, 0), std::nullopt, "server not synchronised (stratum 0)"},
        {"stratum 15", with(good, 1, 15), 3913056000500.0, ""},
        {"stratum 16", with(good, 1, 16), std::nullopt, "server not synchronised (stratum 16)"},
        {"stratum 255", with(good, 1, 255), std::nullopt, "server not synchronised (stratum 255)"},
        {"leap indicator 3", with(good, 0, 0xDC), std::nullopt,
         "server not synchronised (leap indicator 3)"},
        {"leap indicator 1", with(good, 0, 0x5C), 3913056000500.0, ""},
        {"no transmit time", LocalTimeServer::ServerReply(0, 0), std::nullopt,
         "reply without a transmit time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string failure;
        EXPECT_EQ(TimeManager::ReadTransmitTime(c.reply, failure), c.ms);
        // An accepted reply must leave the failure text empty.
        EXPECT_EQ(failure, c.failure);
    }
}

TEST_F(NetworkTimeTest, ConfiguredPortsOutsideTheRangeAndTooShortTimeOutsAreNotTaken) {
    struct Case {
        const char* port;
        const char* timeout;
        std::uint16_t expectedPort;
        int expectedTimeoutMs;
    };
    // A port outside 1 to 65535 gives way to 123, and a time-out under 50 ms is raised to 50. The
    // value 65536 would become 0 if it were merely cut to 16 bits, and -1 would become 65535.
    const Case cases[] = {
        {"12300", "500", 12300, 500}, {"0", "0", 123, 50},        {"65536", "-5", 123, 50},
        {"-1", "49", 123, 50},        {"65535", "50", 65535, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.timeout);
        engine::Config::Set("time.port", c.port);
        engine::Config::Set("time.lookup_timeout_ms", c.timeout);
        engine::Config::Set("time.receive_timeout_ms", c.timeout);
        const TimeManager::Server server = TimeManager::ConfiguredServer();
        EXPECT_EQ(server.port, c.expectedPort);
        EXPECT_EQ(server.lookupTimeout, milliseconds(c.expectedTimeoutMs));
        EXPECT_EQ(server.receiveTimeout, milliseconds(c.expectedTimeoutMs));
    }
}

TEST_F(NetworkTimeTest, AnswersTheServerTimeAsLocalTime) {
    LocalTimeServer server([](std::span<const std::uint8_t>) {
        return LocalTimeServer::ServerReply(kNewYear2024, kHalfSecond);
    });
    UseServer(server.port());
    struct Case {
        const char* tz;
        TimeManager::DateTime expected;
    };
    // POSIX zone strings count westward, so TST-3 is three hours ahead of UTC and TST5 five hours
    // behind, which falls on the evening of the day before.
    for (const Case& c :
         {Case{"UTC0", At(2024, 1, 1, 0, 0, 0, 500)}, Case{"TST-3", At(2024, 1, 1, 3, 0, 0, 500)},
          Case{"TST5", At(2023, 12, 31, 19, 0, 0, 500)}}) {
        SCOPED_TRACE(c.tz);
        ScopedTimeZone zone(c.tz);
        EXPECT_EQ(Ask().answer, c.expected);
    }
    // One 48-byte request per answer: 0x1B, then zeros.
    for (const auto& request : server.requests()) {
        std::vector<std::uint8_t> expected(48, 0);
        expected[0] = 0x1B;
        EXPECT_EQ(request, expected);
    }
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(NetworkTimeTest, ASilentServerGivesTheMinimumDateAfterTheTimeOutWhileFramesRun) {
    // An empty reply makes the server stay silent, so only the receive time-out can end the query.
    LocalTimeServer server(
        [](std::span<const std::uint8_t>) { return std::vector<std::uint8_t>{}; });
    UseServer(server.port(), 300);
    const int framesBefore = engine::Time::frameCount();
    const auto begin = steady_clock::now();
    TimeAsker& asker = Ask();
    EXPECT_GE(steady_clock::now() - begin, milliseconds(300));
    EXPECT_GT(engine::Time::frameCount() - framesBefore, 5); // the window kept running
    EXPECT_EQ(asker.answer, TimeManager::MinimumDate());
    EXPECT_TRUE(h.LogContains("Could not get NTP time from 127.0.0.1 =/\nreceive timed out"));
}

TEST_F(NetworkTimeTest, ARejectedReplyGivesTheMinimumDateAndSaysWhy) {
    // The 48 zero bytes are long enough but have mode 0. Stratum and transmit time are zero too,
    // so the logged reason also shows that the mode is checked first.
    LocalTimeServer server(
        [](std::span<const std::uint8_t>) { return std::vector<std::uint8_t>(48, 0); });
    UseServer(server.port());
    EXPECT_EQ(Ask().answer, TimeManager::MinimumDate());
    EXPECT_TRUE(
        h.LogContains("Could not get NTP time from 127.0.0.1 =/\nreply not in server mode"));
}

TEST_F(NetworkTimeTest, AClosedPortFailsAtOnceWithTheLogLine) {
    // Binding to port 0 yields a free port, and the end of the block gives it back, so nothing
    // listens there when the query is sent.
    std::uint16_t port = 0;
    {
        engine::UdpSocket probe;
        probe.Bind(engine::Ipv4Address::Loopback(), 0);
        port = probe.localPort();
    }
    UseServer(port);
    const auto begin = steady_clock::now();
    EXPECT_EQ(Ask().answer, TimeManager::MinimumDate());
    // Well under the 2000 ms receive time-out, so the failure came from the refusal and not from
    // waiting.
    EXPECT_LT(steady_clock::now() - begin, milliseconds(1500));
    EXPECT_TRUE(
        h.LogContains("Could not get NTP time from 127.0.0.1 =/\nrecv: Connection refused"));
}

TEST(TimeManagerTest, TheMinimumDateIsTheFirstDayOfYearOne) {
    const std::tm fields = StoredTime::ToCalendar(TimeManager::MinimumDate());
    EXPECT_EQ(fields.tm_year + 1900, 1);
    EXPECT_EQ(fields.tm_yday, 0);
    // On the automation scale 0.0 is otherwise 1899-12-30. The minimum date maps to it as a
    // special case, not to a large negative count of days.
    EXPECT_EQ(StoredTime::ToAutomationDate(TimeManager::MinimumDate()), 0.0);
}

} // namespace
