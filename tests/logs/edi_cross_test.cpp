// The cross-check of a contest's logs: a contest with each class planted at
// a known QSO, the same results whatever the order of the logs, and over
// generated contests the symmetry of the matching.
#include "logs/edi_cross.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "grid/contest.hpp"

namespace wwl {
namespace {

struct Qso {
    std::string time;  // HHMM on 2024-05-06
    std::string call;
    std::string sent_number;
    std::string received_number;
    std::string locator;
    std::string received_report = "59";
};

std::string qso_line(const Qso& q) {
    return "240506;" + q.time + ";" + q.call + ";1;59;" + q.sent_number + ";" + q.received_report +
           ";" + q.received_number + ";;" + q.locator + ";0;;N;N;";
}

CrossLog make_log(std::string_view call, std::string_view locator, std::string_view band,
                  const std::vector<std::string>& lines, std::string_view section = "SINGLE") {
    CrossLog log;
    log.name = std::string(call) + ".edi";
    log.bytes = "[REG1TEST;1]\nPCall=" + std::string(call) + "\nPWWLo=" + std::string(locator) +
                "\nPBand=" + std::string(band) + "\nPSect=" + std::string(section) +
                "\nCToSc=1000\n[QSORecords;" + std::to_string(lines.size()) + "]\n";
    for (const std::string& line : lines) log.bytes += line + "\n";
    std::string problem;
    EXPECT_TRUE(read_cross_log(log, problem)) << problem;
    return log;
}

CrossLog make_log(std::string_view call, std::string_view locator, std::string_view band,
                  const std::vector<Qso>& qsos) {
    std::vector<std::string> lines;
    for (const Qso& q : qsos) lines.push_back(qso_line(q));
    return make_log(call, locator, band, lines);
}

// A contest on 144 MHz with one class planted at each QSO of DL1AAA, and
// what the other logs make of theirs; DL1AAA's log of 432 MHz is a contest
// of its own.
std::vector<CrossLog> planted_contest() {
    std::vector<std::string> a;
    for (const Qso& q : std::vector<Qso>{
             {"1000", "OK1BBB", "001", "001", "JN79US"},
             {"1005", "SP1CCC", "002", "001", "JO73AB"},
             {"1010", "OE1DDD", "003", "006", "JN88EE"},
             {"1015", "HA1EEE", "004", "001", "JN97KM", "57"},
             {"1020", "S51FFF", "005", "001", "JN76JB"},
             {"1025", "OM1GGG", "006", "001", "JN88RT"},
             {"1030", "9A1HH", "007", "002", "JN85EK"},
             {"1035", "YU1UNI", "008", "001", "KN04FR"},
             {"1040", "YO1UNC", "009", "001", "KN34AA"},
             {"1045", "ok1bbb", "010", "002", "JN79US"},
             {"1050", "LZ1BAD", "011", "001", "KN12"},
         })
        a.push_back(qso_line(q));
    a.push_back("240506;1055;DL9XYZ");
    return {
        make_log("DL1AAA", "JO62QM", "144 MHz", a),
        make_log("OK1BBB", "JN79US", "2m",
                 std::vector<Qso>{{"1001", "DL1AAA", "001", "001", "JO62QM"},
                                  {"1100", "YO1UNC", "002", "001", "KN34AA"}}),
        make_log("SP1CCC", "JO73AA", "145 MHz",
                 std::vector<Qso>{{"1005", "DL1AAA", "001", "002", "JO62QM"}}),
        make_log("OE1DDD", "JN88EE", "144",
                 std::vector<Qso>{{"1010", "DL1AAA", "005", "3", "JO62QM"}}),
        make_log("HA1EEE", "JN97KM", "144 MHz",
                 std::vector<Qso>{{"1015", "DL1AAA", "001", "004", "JO62QM"}}),
        make_log("S51FFF", "JN76JB", "144 MHz",
                 std::vector<Qso>{{"1200", "DL1AAA", "001", "005", "JO62QM"}}),
        make_log("OM1GGG", "JN88RT", "144 MHz",
                 std::vector<Qso>{{"1300", "OK1BBB", "001", "002", "JN79US"}}),
        make_log("9A1HHH", "JN85EK", "144 MHz",
                 std::vector<Qso>{{"1031", "DL1AAA", "002", "007", "JO62QM"}}),
        make_log("DL1AAA", "JO62QM", "432 MHz",
                 std::vector<Qso>{{"1400", "OK1BBB", "001", "001", "JN79US"}}),
    };
}

// Each log's call and band, and the classes of its QSOs in their order.
std::map<std::string, std::vector<QsoClass>> classes_of(const CrossResults& results) {
    std::map<std::string, std::vector<QsoClass>> classes;
    for (std::size_t l = 0; l < results.logs.size(); ++l) {
        std::vector<QsoClass>& of_log = classes[results.logs[l].call + " " + results.logs[l].band];
        for (const QsoVerdict& v : results.verdicts[l]) of_log.push_back(v.kind);
    }
    return classes;
}

const CrossResults& planted_results() {
    static const CrossResults results = cross_check(planted_contest(), CrossRules{});
    return results;
}

std::size_t log_index(const CrossResults& results, std::string_view call, std::string_view band) {
    for (std::size_t l = 0; l < results.logs.size(); ++l)
        if (results.logs[l].call == call && results.logs[l].band == band)
            return l;
    ADD_FAILURE() << call << " " << band;
    return 0;
}

const StationResult& station(const CrossResults& results, std::size_t log) {
    for (const StationResult& s : results.stations)
        if (s.log == log)
            return s;
    ADD_FAILURE() << log;
    return results.stations.front();
}

std::int64_t points(std::string_view from, std::string_view to) {
    MaidenheadCell a;
    MaidenheadCell b;
    EXPECT_EQ(decode_maidenhead(from, a), MaidenheadFault::none);
    EXPECT_EQ(decode_maidenhead(to, b), MaidenheadFault::none);
    return contest_points(contest_distance_km(a, b));
}

TEST(CrossCheck, PlantedContestGivesEachClassWhereItWasPlanted) {
    using enum QsoClass;
    const std::map<std::string, std::vector<QsoClass>> expected = {
        {"DL1AAA 144 MHz",
         {confirmed, busted_locator, busted_number, busted_report, time, not_in_log, busted_call,
          unique, unchecked, duplicate, bad_locator, unreadable}},
        {"OK1BBB 144 MHz", {confirmed, unchecked}},
        {"SP1CCC 144 MHz", {confirmed}},
        {"OE1DDD 144 MHz", {confirmed}},
        {"HA1EEE 144 MHz", {confirmed}},
        {"S51FFF 144 MHz", {time}},
        {"OM1GGG 144 MHz", {not_in_log}},
        {"9A1HHH 144 MHz", {confirmed}},
        {"DL1AAA 432 MHz", {unique}},
    };
    EXPECT_EQ(classes_of(planted_results()), expected);
}

TEST(CrossCheck, ScoreCountsTheLocatorsSentAndTheKeptQsos) {
    const CrossResults& results = planted_results();
    const std::size_t a = log_index(results, "DL1AAA", "144 MHz");
    const std::vector<QsoVerdict>& v = results.verdicts[a];
    EXPECT_EQ(v[0].points, points("JO62QM", "JN79US"));
    EXPECT_EQ(v[7].points, points("JO62QM", "KN04FR"));  // unique, kept
    EXPECT_EQ(v[8].points, points("JO62QM", "KN34AA"));  // unchecked, kept
    for (const std::size_t voided : {1, 2, 3, 4, 5, 6, 9, 10, 11}) EXPECT_EQ(v[voided].points, 0);
    const StationResult& s = station(results, a);
    EXPECT_EQ(s.checked_score, v[0].points + v[7].points + v[8].points);
    EXPECT_EQ(s.valid, 3);
    const std::size_t odx = std::max({v[0].points, v[7].points, v[8].points}) == v[0].points ? 0
                            : v[7].points > v[8].points                                      ? 7
                                                                                             : 8;
    EXPECT_EQ(s.odx_qso, odx);
    EXPECT_EQ(s.odx_km, v[odx].points - 1);
    // The busted call's QSO confirms the other station's.
    EXPECT_EQ(results.logs[v[6].other_log].call, "9A1HHH");
}

TEST(CrossCheck, RulesVoidUniquesAndDeductDuplicates) {
    const CrossResults results = cross_check(
        planted_contest(), CrossRules{.minutes = 10, .void_uniques = true, .dupe_penalty = 2});
    const std::size_t a = log_index(results, "DL1AAA", "144 MHz");
    const std::vector<QsoVerdict>& v = results.verdicts[a];
    EXPECT_EQ(v[7].points, 0);
    EXPECT_EQ(v[8].points, points("JO62QM", "KN34AA"));  // unchecked stays
    EXPECT_EQ(v[9].points, -2 * points("JO62QM", "JN79US"));
    EXPECT_EQ(station(results, a).checked_score, v[0].points + v[8].points + v[9].points);
}

TEST(CrossCheck, ToleranceIsInclusiveAndSetByMinutes) {
    const auto run = [](std::int64_t minutes) {
        return cross_check({make_log("DL1AAA", "JO62QM", "144 MHz",
                                     std::vector<Qso>{{"2355", "OK1BBB", "001", "001", "JN79US"}}),
                            make_log("OK1BBB", "JN79US", "144 MHz",
                                     std::vector<Qso>{{"0000", "DL1AAA", "001", "001", "JO62QM"}})},
                           CrossRules{.minutes = minutes});
    };
    // 23:55 on the 6th and 00:00 logged on the same date: 1,435 minutes apart.
    EXPECT_EQ(run(10).verdicts[0][0].kind, QsoClass::time);
    EXPECT_EQ(run(1435).verdicts[0][0].kind, QsoClass::confirmed);
    EXPECT_EQ(run(1434).verdicts[0][0].kind, QsoClass::time);
}

TEST(CrossCheck, NearestInTimeConfirmsAndEachQsoConfirmsOne) {
    // OK1BBB logged DL1AAA twice; DL1AAA's one QSO is matched with the
    // nearer, and the other is OK1BBB's duplicate.
    const CrossResults results =
        cross_check({make_log("DL1AAA", "JO62QM", "144 MHz",
                              std::vector<Qso>{{"1008", "OK1BBB", "001", "002", "JN79US"}}),
                     make_log("OK1BBB", "JN79US", "144 MHz",
                              std::vector<Qso>{{"1000", "DL1AAA", "001", "001", "JO62QM"},
                                               {"1006", "DL1AAA", "002", "001", "JO62QM"}})},
                    CrossRules{});
    EXPECT_EQ(results.verdicts[0][0].kind, QsoClass::confirmed);
    EXPECT_EQ(results.verdicts[0][0].other_qso, 1u);
    EXPECT_EQ(results.verdicts[1][0].kind, QsoClass::duplicate);
    EXPECT_EQ(results.verdicts[1][1].kind, QsoClass::confirmed);
}

TEST(CrossCheck, SameResultsWhateverTheOrderOfTheLogs) {
    const std::map<std::string, std::vector<QsoClass>> expected = classes_of(planted_results());
    std::vector<CrossLog> logs = planted_contest();
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(logs.begin(), logs.end(), random);
        const CrossResults results = cross_check(logs, CrossRules{});
        EXPECT_EQ(classes_of(results), expected);
        for (std::size_t i = 0; i < results.stations.size(); ++i) {
            EXPECT_EQ(results.logs[results.stations[i].log].name,
                      planted_results().logs[planted_results().stations[i].log].name);
            EXPECT_EQ(results.stations[i].checked_score,
                      planted_results().stations[i].checked_score);
        }
    }
}

TEST(CrossCheck, SecondLogOfACallOnABandIsLeftOut) {
    std::vector<CrossLog> logs = planted_contest();
    logs.push_back(logs[1]);
    logs.back().name = "zz-again.edi";
    const CrossResults results = cross_check(logs, CrossRules{});
    ASSERT_EQ(results.refused.size(), 1u);
    EXPECT_EQ(results.refused[0].name, "zz-again.edi");
    EXPECT_EQ(results.refused[0].reason,
              "a second log of OK1BBB on 144 MHz: the first is OK1BBB.edi");
    EXPECT_EQ(classes_of(results), classes_of(planted_results()));
}

TEST(CrossCheck, LogsThatCannotBeCheckedSayWhy) {
    const struct {
        const char* name;
        const char* bytes;
        const char* problem;
    } cases[] = {
        {"no_header", "PCall=DL1AAA\n", "not a REG1TEST log: no [REG1TEST;1] line"},
        {"no_call", "[REG1TEST;1]\nPWWLo=JO62QM\nPBand=144 MHz\n", "no PCall in the header"},
        {"no_band", "[REG1TEST;1]\nPCall=DL1AAA\nPWWLo=JO62QM\n", "no PBand in the header"},
        {"short_locator", "[REG1TEST;1]\nPCall=DL1AAA\nPWWLo=JO62\nPBand=144 MHz\n",
         "PWWLo \"JO62\" is not a locator of 6 characters"},
    };
    for (const auto& c : cases) {
        CrossLog log;
        log.bytes = c.bytes;
        std::string problem;
        EXPECT_FALSE(read_cross_log(log, problem)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

TEST(CrossCheck, MailLinesBeforeTheHeaderAreSkipped) {
    CrossLog log;
    log.bytes =
        "From: dl1aaa\nPCall=XX9XX\n\n[REG1TEST;1]\nPCall=DL1AAA\nPWWLo=JO62QM\nPBand=2m\n"
        "[QSORecords;1]\n" +
        qso_line({"1000", "OK1BBB", "001", "001", "JN79US"}) + "\n";
    std::string problem;
    ASSERT_TRUE(read_cross_log(log, problem)) << problem;
    EXPECT_EQ(log.call, "DL1AAA");
    EXPECT_EQ(log.qsos.size(), 1u);
}

TEST(CrossCheck, BandsAreNamedAlikeHoweverTheLogWritesThem) {
    const struct {
        const char* pband;
        const char* band;
    } cases[] = {
        {"144 MHz", "144 MHz"}, {"145 MHz", "144 MHz"},  {"144", "144 MHz"},
        {"2m", "144 MHz"},      {"2 M", "144 MHz"},      {"432 MHz", "432 MHz"},
        {"70cm", "432 MHz"},    {"1,3 GHz", "1296 MHz"}, {"1296", "1296 MHz"},
        {"10 GHz", "10 GHz"},   {"50", "50 MHz"},        {"weird band", "WEIRD BAND"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalised_band(c.pband), c.band) << c.pband;
}

TEST(CrossCheck, CallsOneCharacterApart) {
    const struct {
        const char* a;
        const char* b;
        bool apart;
    } cases[] = {
        {"9A1HHH", "9A1HH", true},     {"9A1HH", "9A1HHH", true},     {"OK1BBB", "OK1BCB", true},
        {"OK1BBB/P", "OK1BBB", false}, {"OK1BBB/P", "OK1BBB/", true}, {"OK1BBB", "ok1bbb", false},
        {"OK1BBB", "OK1BBC", true},    {"OK1BBB", "KO1BBB", false},   {"DL1AAA", "OK1BBB", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(one_character_apart(c.a, c.b), c.apart) << c.a << " " << c.b;
}

TEST(CrossCheck, SerialNumbersCompareAsNumbers) {
    EXPECT_TRUE(same_number("011", "11"));
    EXPECT_TRUE(same_number("000", "0"));
    EXPECT_FALSE(same_number("1011", "011"));
    EXPECT_FALSE(same_number("", "0"));
    EXPECT_TRUE(same_number("ab", "AB"));
}

// ---- Generated contests --------------------------------------------------------

// A contest of `stations` stations, some of whose logs are not sent in,
// whose QSOs are logged with errors of every kind: wrong times, numbers,
// reports, locators, calls, duplicates, QSOs one side forgot.
std::vector<CrossLog> generated_contest(unsigned seed, int stations) {
    std::mt19937 random(seed);
    const auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    // Short calls of few letters, so that many are one character apart.
    std::vector<std::string> calls;
    while (static_cast<int>(calls.size()) < stations) {
        std::string call = "D";
        for (int i = 0, n = 2 + pick(2); i < n; ++i) call += static_cast<char>('A' + pick(4));
        if (std::find(calls.begin(), calls.end(), call) == calls.end())
            calls.push_back(call);
    }
    std::vector<std::string> locators;
    for (int i = 0; i < stations; ++i)
        locators.push_back(std::string("JO") + static_cast<char>('0' + pick(10)) +
                           static_cast<char>('0' + pick(10)) + static_cast<char>('A' + pick(24)) +
                           static_cast<char>('A' + pick(24)));
    std::vector<std::vector<std::string>> lines(stations);
    std::vector<int> serial(stations, 0);
    const auto hhmm = [](int minute) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d%02d", minute / 60 % 24, minute % 60);
        return std::string(text);
    };
    for (int k = 0; k < stations * 8; ++k) {
        const int a = pick(stations);
        int b = pick(stations);
        if (a == b)
            continue;
        const int minute = 600 + pick(600);
        const int number_a = ++serial[a];
        const int number_b = ++serial[b];
        const auto side = [&](int me, int other, int mine, int theirs) {
            if (chance(8))
                return;  // not logged
            const int copies = chance(5) ? 2 : 1;
            for (int c = 0; c < copies; ++c) {
                std::string call = calls[other];
                if (chance(5))
                    call[1 + pick(static_cast<int>(call.size()) - 1)] =
                        static_cast<char>('A' + pick(4));
                const int at = minute + (chance(5) ? 30 + pick(60) : pick(3)) + c * pick(20);
                std::string locator = locators[other];
                if (chance(4))
                    locator[5] = locator[5] == 'A' ? 'B' : 'A';
                const int received = chance(4) ? theirs + 1 : theirs;
                Qso q{hhmm(at),
                      call,
                      std::to_string(mine),
                      std::to_string(received),
                      locator,
                      chance(3) ? "57" : "59"};
                lines[me].push_back(qso_line(q));
            }
        };
        side(a, b, number_a, number_b);
        side(b, a, number_b, number_a);
    }
    std::vector<CrossLog> logs;
    for (int i = 0; i < stations; ++i)
        if (!chance(15))
            logs.push_back(make_log(calls[i], locators[i], "144 MHz", lines[i]));
    return logs;
}

bool matched(QsoClass kind) {
    return kind == QsoClass::confirmed || kind == QsoClass::busted_locator ||
           kind == QsoClass::busted_number || kind == QsoClass::busted_report;
}

TEST(CrossCheck, ConfirmedQsosAreMatchedBothWaysAndConfirmOneEach) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const CrossResults results = cross_check(generated_contest(seed, 30), CrossRules{});
        std::map<std::pair<std::size_t, std::size_t>, int> partners;
        for (std::size_t l = 0; l < results.logs.size(); ++l)
            for (std::size_t q = 0; q < results.verdicts[l].size(); ++q) {
                const QsoVerdict& v = results.verdicts[l][q];
                if (matched(v.kind) || v.kind == QsoClass::busted_call)
                    ++partners[{v.other_log, v.other_qso}];
                if (v.kind != QsoClass::confirmed)
                    continue;
                // Matched, or a QSO whose call the other station busted.
                const QsoVerdict& back = results.verdicts[v.other_log][v.other_qso];
                const CrossLog& other = results.logs[v.other_log];
                const bool busted_call =
                    back.kind == QsoClass::busted_call &&
                    other.text(other.qsos[v.other_qso].call) != results.logs[l].call;
                EXPECT_TRUE(matched(back.kind) || busted_call)
                    << "seed " << seed << ": " << class_name(back.kind);
                EXPECT_EQ(back.other_log, l) << "seed " << seed;
                EXPECT_EQ(back.other_qso, q) << "seed " << seed;
            }
        for (const auto& [qso, count] : partners) EXPECT_EQ(count, 1) << "seed " << seed;
    }
}

TEST(CrossCheck, GeneratedContestsGiveTheSameResultsShuffled) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::vector<CrossLog> logs = generated_contest(seed, 30);
        const auto expected = classes_of(cross_check(logs, CrossRules{}));
        std::shuffle(logs.begin(), logs.end(), std::mt19937(seed));
        EXPECT_EQ(classes_of(cross_check(logs, CrossRules{})), expected) << "seed " << seed;
    }
}

}  // namespace
}  // namespace wwl
