// The leaderboard over loopback, on both databases: won runs ranked, forged runs and wrong secrets
// refused, hostile bodies and slow clients survived, names bound as values.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>

#include <sstream>

#include "replay/state_hash.h"
#include "server/player_identity.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using nlohmann::json;

// Drives a real server through its HTTP routes and checks both the answer to each request and what
// a later request shows. A test starts the server, sometimes with its own limits, makes players,
// records runs with their seeds and submits them. The standing is then read back to see what was
// ranked. Two text helpers and a forging routine turn a winning run into variants the server must
// refuse. Start comes first in each test, and a run needs a seed of the player who submits it, or
// it is refused.
class Leaderboard : public ServerFixture {};

TEST_P(Leaderboard, WonRunsAreRankedBySumOfBestsWithNeighbours) {
    Start();
    const Player ann = NewPlayer(), bob = NewPlayer();
    // Kept as text because the very same bytes are submitted again at the end, to show that a
    // repeat is answered 200 but marked as a duplicate and adds nothing to the total.
    const std::string annLevel1 = WonRun(1, ann.Seed(1));
    auto first = Submit(ann, annLevel1);
    // The result is empty when no response came back, so this must pass before the result is
    // dereferenced.
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    json accepted = Json(first);
    EXPECT_EQ(accepted["level"], 1);
    EXPECT_GT(accepted["score"].get<int>(), 0);
    EXPECT_EQ(accepted["standing"]["rank"], 1);
    // Ann wins only this level, so this one score is also the total expected of her in both later
    // standings.
    const int annScore = accepted["score"];

    // Bob wins two levels: his total is the sum of his bests and puts him above Ann.
    for (int level : {1, 2}) {
        auto r = Submit(bob, WonRun(level, bob.Seed(static_cast<uint32_t>(level))));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
    }
    auto standing = Client().Get(("/api/standing?player=" + ann.id).c_str());
    ASSERT_TRUE(standing);
    json ladder = Json(standing);
    EXPECT_EQ(ladder["rank"], 2);
    EXPECT_EQ(ladder["total"], annScore);
    // An ASSERT, so that the test stops here instead of reading element 0 of an empty list.
    ASSERT_EQ(ladder["above"].size(), 1u);
    EXPECT_EQ(ladder["above"][0]["rank"], 1);
    // Bob never posts a name, so the ladder shows the default one made from his id.
    EXPECT_EQ(ladder["above"][0]["name"], server::DefaultName(bob.id));
    EXPECT_TRUE(ladder["below"].empty());

    // The same run again changes nothing.
    auto again = Submit(ann, annLevel1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(Json(again)["duplicate"], true);
    EXPECT_EQ(Json(again)["standing"]["total"], annScore);
}

// Replaces the first match of `pattern` in the run's text.
std::string Edit(const std::string& run, const std::string& pattern, const std::string& with) {
    // With no match the run comes back unchanged, and the forged-run loop checks for that. In the
    // replacement, $1 and $2 put captured groups back, so a checkpoint can keep its two numbers
    // while its hash changes.
    return std::regex_replace(run, std::regex(pattern), with, std::regex_constants::format_first_only);
}

// A forger who knows the hash: every checkpoint claims another score, with its whole hash worked out
// again so that the file itself is consistent. Only playing the run shows it is false.
std::string ForgeScore(const std::string& run) {
    std::istringstream in(run);
    std::string line, out;
    while (std::getline(in, line)) {
        const size_t at = line.find(" score=");
        if ((line.starts_with("c ") || line.starts_with("end ")) && at != std::string::npos) {
            std::istringstream fields(line);
            std::vector<std::string> words;
            for (std::string w; fields >> w;) words.push_back(w);
            // The whole hash is the fourth word of a "c" line and the third of an "end" line; the
            // name=value parts follow it.
            const size_t hashAt = line.starts_with("c ") ? 3 : 2;
            replay::StateHash hash;
            for (size_t i = hashAt + 1; i < words.size(); ++i) {
                const size_t eq = words[i].find('=');
                // The position of a part's name in kPartNames is also its Part value, so a word
                // read from the text goes back into the hash under the same part.
                for (size_t p = 0; p < replay::StateHash::kPartCount; ++p)
                    if (words[i].substr(0, eq) == replay::StateHash::kPartNames[p])
                        hash.SetPart(static_cast<replay::StateHash::Part>(p),
                                     std::stoull(words[i].substr(eq + 1), nullptr, 16));
            }
            // Set after the loop, so it replaces the score just read from the line, and before
            // Combined(), so the whole hash covers the false score.
            hash.SetPart(replay::StateHash::Score, 0x0123456789abcdefull);
            // Sixteen hex digits and the closing zero; the padding keeps the width the run format
            // uses.
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.Combined()));
            words[hashAt] = hex;
            // The written part must equal the value hashed above, or the line would contradict its
            // own whole hash.
            for (std::string& w : words)
                if (w.starts_with("score=")) w = "score=0123456789abcdef";
            line.clear();
            for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
        }
        out += line + "\n";
    }
    return out;
}

// The first `lines` lines of a run.
std::string Lines(const std::string& run, size_t lines) {
    size_t at = 0;
    // Each pass moves to the next newline, so lines must be at least 1: for "ab\ncd\n" and 1, the
    // newline is found at 2 and "ab\n" is returned. A run with fewer lines ends the loop at npos
    // and is returned whole.
    for (size_t i = 0; i < lines && at != std::string::npos; ++i) at = run.find('\n', at + 1);
    return run.substr(0, at == std::string::npos ? run.size() : at + 1);
}

TEST_P(Leaderboard, ForgedRunsAreRefusedWithAReason) {
    server::ServerConfig config;
    // Ten of the cases below are submitted by Ann; the burst is above that, so none is answered
    // 429 before its run is judged.
    config.runsBurst = 100;
    Start(config);
    const Player ann = NewPlayer(), bob = NewPlayer();
    const std::string run = WonRun(1, ann.Seed(7));
    const std::string other = WonRun(2, ann.Seed(8));
    // Its start from one run, the rest from another level's run with the same seed tag.
    const size_t half = std::count(run.begin(), run.end(), '\n') / 2;
    const std::string spliced = Lines(run, half) + other.substr(Lines(other, half).size());
    struct Case {
        const char* what;
        const Player* by;
        std::string body;
        int status;
    } cases[] = {
        {"a forged score, hashes worked out again", &ann, ForgeScore(run), 422},
        {"an edited score part", &ann, Edit(run, R"(score=[0-9a-f]{16})", "score=0123456789abcdef"), 422},
        {"an edited whole hash", &ann,
         Edit(run, R"(\nc (\d+) (\d+) [0-9a-f]{16})", "\nc $1 $2 00000000deadbeef"), 422},
        {"a spliced run", &ann, spliced, 422},
        {"another level's start", &ann, Edit(run, "\nstart 1\n", "\nstart 2\n"), 422},
        {"another seed of the player", &ann,
         Edit(run, R"(\nseed (\d+)\n)", "\nseed " + std::to_string(ann.Seed(9)) + "\n"), 422},
        {"another player's run", &bob, run, 422},
        {"another game version", &ann, Edit(run, "\ngame [^\n]*\n", "\ngame 0.0\n"), 422},
        {"a bot's run", &ann, Edit(run, "\nbot 0\n", "\nbot 1\n"), 422},
        {"a run that does not win", &ann, RecordedRun(1, ann.Seed(10), 4), 422},
        {"a run cut short", &ann, Edit(run, R"(\nend .*)", ""), 422},
    };
    for (const Case& c : cases) {
        // Catches a pattern that no longer matches the run format, which would send the valid run.
        // Bob's case is exempt because it sends Ann's run untouched: only the submitter is wrong.
        ASSERT_TRUE(c.by != &ann || c.body != run) << c.what << ": the edit changed nothing";
        auto r = Submit(*c.by, c.body);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        const json body = Json(r);
        EXPECT_EQ(body["accepted"], false) << c.what;
        // A missing reason falls back to the empty string, so it fails here too.
        EXPECT_FALSE(body.value("reason", "").empty()) << c.what;
    }
    // Nothing of it was ranked.
    EXPECT_FALSE(Json(Client().Get(("/api/standing?player=" + ann.id).c_str()))["ranked"].get<bool>());
}

TEST_P(Leaderboard, WrongSecretsAndMalformedIdentitiesAreRefused) {
    Start();
    const Player ann = NewPlayer();
    ASSERT_EQ(Submit(ann, WonRun(1, ann.Seed(1)))->status, 200) << Submit(ann, WonRun(1, ann.Seed(1)))->body;
    // Same id and a run with Ann's own seed, so the secret is the only thing wrong. Her accepted
    // run above has already shown the server the right one.
    Player thief = ann;
    thief.secret = server::RandomHex(32);
    auto stolen = Submit(thief, WonRun(2, ann.Seed(2)));
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->status, 401) << stolen->body;

    const Player malformed[] = {{"' OR 1=1 --", ann.secret}, {ann.id, "short"}, {"", ""}};
    // The body is no run either, and would give 422 by itself; 400 shows that the identity is
    // checked before it.
    for (const Player& p : malformed) EXPECT_EQ(Submit(p, "x")->status, 400) << p.id;
    EXPECT_EQ(Client().Get("/api/standing?player=%27%20OR%201%3D1")->status, 400);
}

TEST_P(Leaderboard, MalformedOversizedAndHostileBodiesAreRefusedAndTheServerGoesOn) {
    Start();
    const Player ann = NewPlayer();
    // A well-formed header with Ann's own seed, so that the frame line added to it is what gets
    // refused.
    const std::string header = "reefrun-replay 1\ngame 0.1\nseed " + std::to_string(ann.Seed(3)) +
                               "\nstart 1\nscreen 1080 1920\nbot 0\nrun\n";
    const struct Case {
        const char* what;
        // The noise case passes its length, 10, because the text starts with a zero byte and would
        // otherwise be cut to nothing.
        std::string body;
        int status;
    } cases[] = {
        {"an empty body", "", 422},
        {"no replay at all", "hello", 422},
        {"binary noise", std::string("\0\xff\x01reefrun", 10), 422},
        {"a huge frame count", header + "f 16667 2147483647\n", 422},
        {"a body over the limit", std::string(5 * 1024 * 1024, 'f'), 413},
    };
    for (const Case& c : cases) {
        auto r = Submit(ann, c.body);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body.substr(0, 200);
    }
    // Still serving: a real run is ranked after all of that.
    auto real = Submit(ann, WonRun(1, ann.Seed(1)));
    EXPECT_EQ(real->status, 200) << real->body;
}

TEST_P(Leaderboard, NamesAreCheckedAndStoredAsValues) {
    Start();
    const Player ann = NewPlayer();
    ASSERT_EQ(Submit(ann, WonRun(1, ann.Seed(1)))->status, 200) << Submit(ann, WonRun(1, ann.Seed(1)))->body;
    httplib::Client client = Client();
    const httplib::Headers auth = {{"X-Reef-Player", ann.id}, {"X-Reef-Secret", ann.secret}};
    const struct Case {
        std::string name;
        int status;
    } cases[] = {
        {"Robert'); DROP TABLE players;--", 400},
        {"<script>x</script>", 400},
        {"a name much too long for it", 400},
        {" Ann", 400},
        {"", 400},
        {"Reef_Runner-2 go", 200},
    };
    // The valid name comes last, so the standing read afterwards must show it. Spaces are allowed
    // inside a name but not at its start, as " Ann" shows.
    for (const Case& c : cases) {
        auto r = client.Post("/api/name", auth, json{{"name", c.name}}.dump(), "application/json");
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->status, c.status) << c.name << ": " << r->body;
    }
    EXPECT_EQ(Json(client.Get(("/api/standing?player=" + ann.id).c_str()))["name"], "Reef_Runner-2 go");
    // A name change needs the secret.
    const httplib::Headers wrong = {{"X-Reef-Player", ann.id}, {"X-Reef-Secret", server::RandomHex(32)}};
    EXPECT_EQ(client.Post("/api/name", wrong, R"({"name":"Mallory"})", "application/json")->status, 401);
}

TEST_P(Leaderboard, SlowClientsAreDroppedWhileOthersAreServed) {
    server::ServerConfig config;
    config.ioTimeoutSeconds = 1;
    Start(config);
    // A client that sends half a request and then nothing.
    const int slow = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(_server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Promises 100000 bytes of body and delivers 4, which leaves the server waiting for the rest.
    const char partial[] = "POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\nreef";
    // The minus one leaves out the literal's closing zero.
    ASSERT_GT(send(slow, partial, sizeof partial - 1, 0), 0);

    auto answered = Client().Get("/api/version");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);

    // The server gives up on the slow one: its connection ends (read returns 0 or an error).
    timeval wait{10, 0};
    setsockopt(slow, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[512];
    const auto before = std::chrono::steady_clock::now();
    ssize_t n;
    // Reads past anything the server sends before closing. The receive timeout also ends this
    // loop, after about 10 seconds of silence, so the elapsed time below is what tells a closed
    // connection from one still open.
    while ((n = recv(slow, buffer, sizeof buffer, 0)) > 0) {
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << "still open";
    close(slow);
}

TEST_P(Leaderboard, SubmissionsAreRateLimitedPerPlayer) {
    server::ServerConfig config;
    // Two submissions pass the limiter and are judged as runs; the third and fourth get 429. Text
    // that is no run still uses up the allowance.
    config.runsBurst = 2;
    config.runSeconds = 3600;
    Start(config);
    const Player ann = NewPlayer();
    int limited = 0;
    for (int i = 0; i < 4; ++i)
        if (Submit(ann, "not a run")->status == 429) ++limited;
    EXPECT_EQ(limited, 2);
}

// Runs each test above once per database, with DatabaseName supplying the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Databases, Leaderboard, ::testing::Values(Database::Sqlite, Database::Postgres),
                         DatabaseName);

}  // namespace
}  // namespace server_test
