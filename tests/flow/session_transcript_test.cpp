// Whole sessions of both conversions through the transcript: each result
// shows once, in order, and refused values never reach a result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.hpp"

namespace wwl {
namespace {

// Every line of the transcript that starts with `prefix`, in order.
std::vector<std::string> lines_starting(const std::string& transcript, const std::string& prefix) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < transcript.size()) {
        std::size_t end = transcript.find('\n', at);
        if (end == std::string::npos)
            end = transcript.size();
        std::string line = transcript.substr(at, end - at);
        if (!line.empty() && line[0] == '\f')
            line.erase(0, 1);
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
        at = end + 1;
    }
    return found;
}

std::string summary(const std::string& six) {
    // " WORLD WIDE LOCATOR = F N  3  1 P R " and the 44 blanks of the filler.
    std::string line = " WORLD WIDE LOCATOR = ";
    line += six.substr(0, 1) + " " + six.substr(1, 1) + "  " + six.substr(2, 1) + "  " +
            six.substr(3, 1) + " " + six.substr(4, 1) + " " + six.substr(5, 1) + " ";
    return line + std::string(44, ' ');
}

TEST(SessionTranscript, SeveralPositionsInARowWithRefusalsAmongThem) {
    const std::string typed =
        "S\n"
        "41\n42\n50\n72\n43\n39\n"  // FN31PR
        "S\n"
        "-45\n30\n0\n0\n10\n0\n0\n"  // 30 refused: the signs differ; IE44XX
        "S\n"
        "95\n45\n75\n0\n1E39\n0\n-10\n-0\n0\n"  // 95, 75 and 1E39 refused; JN55AA
        "S\n"
        "0\n0\n0\n0\n0\n0\n"  // JJ00AA
        "N\nN\n";
    const auto run = test::run_with_input(WWLOCATOR_BINARY, typed);
    EXPECT_EQ(run.exit_status, 0);
    const auto results = lines_starting(run.output, " WORLD WIDE LOCATOR = ");
    ASSERT_EQ(results.size(), 4u) << run.output;
    EXPECT_EQ(results[0], summary("FN31PR"));
    EXPECT_EQ(results[1], summary("IE44XX"));
    EXPECT_EQ(results[2], summary("JN55AA"));
    EXPECT_EQ(results[3], summary("JJ00AA"));
    EXPECT_EQ(lines_starting(run.output, "Los signos no coinciden").size(), 1u);
    EXPECT_EQ(lines_starting(run.output, "Valor fuera de rango").size(), 2u);
    EXPECT_EQ(lines_starting(run.output, "Overflow").size(), 1u);
    EXPECT_EQ(lines_starting(run.output, "Ricominciare da capo").size(), 4u);
    EXPECT_NE(run.output.find(" Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905 \n"),
              std::string::npos);
}

TEST(SessionTranscript, LocatorsInARowThenToCoordinatesAndBack) {
    const std::string typed =
        "N\nS\n"
        "KN05AA\n"
        "S\n"
        "JN4\njn45ab\n"  // JN4 refused
        "S\n"
        "KM\n"
        "x\n"  // to the coordinates conversion
        "41\n42\n50\n72\n43\n39\n"
        "y\n"  // and back to the locator conversion
        "RR99XX\n"
        "n\n";
    const auto run = test::run_with_input(WWLOCATOR_BINARY, typed);
    EXPECT_EQ(run.exit_status, 0);
    const auto latitudes = lines_starting(run.output, "Latitud  (+N / -S) Grados Sexagesimales = ");
    const auto longitudes =
        lines_starting(run.output, "Longitud (+O / -E) Grados Sexagesimales = ");
    ASSERT_EQ(latitudes.size(), 4u) << run.output;
    ASSERT_EQ(longitudes.size(), 4u);
    const std::string filler(22, ' ');
    EXPECT_EQ(latitudes[0].substr(42), " 45  1  15 " + filler);
    EXPECT_EQ(longitudes[0].substr(42), "-20 -2 -30 " + filler);
    EXPECT_EQ(latitudes[1].substr(42), " 45  3  45 " + filler);  // JN45AB
    EXPECT_EQ(longitudes[1].substr(42), "-8 -2 -30 " + filler);
    EXPECT_EQ(latitudes[2].substr(42), " 35  0  0 " + filler);  // KM: the centre of the field
    EXPECT_EQ(longitudes[2].substr(42), "-30  0  0 " + filler);
    EXPECT_EQ(latitudes[3].substr(42), " 89  58  45 " + filler);
    EXPECT_EQ(longitudes[3].substr(42), "-179 -57 -30 " + filler);
    const auto decimals = lines_starting(run.output, "Latitud  (+N / -S) Grados Sexadecimales = ");
    ASSERT_EQ(decimals.size(), 4u);
    EXPECT_EQ(decimals[0], "Latitud  (+N / -S) Grados Sexadecimales =  45.02083 ");
    EXPECT_EQ(lines_starting(run.output, "Locator no valido").size(), 1u);
    EXPECT_EQ(lines_starting(run.output, " WORLD WIDE LOCATOR = "),
              std::vector<std::string>{summary("FN31PR")});
    // The last repeat answer "n" ends through the farewell.
    const std::string farewell = "\f Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905 \n";
    ASSERT_GE(run.output.size(), farewell.size());
    EXPECT_EQ(run.output.substr(run.output.size() - farewell.size()), farewell);
}

// Twelve characters, the last two digits: JN45ab37cx90 is the cell from
// 8 1 33.625 to 8 1 33.75 East and from 45 4 29.375 to 45 4 29.4375 North.
// The same locator with a letter in place of its last digit is refused.
TEST(SessionTranscript, TwelveCharacterLocatorAfterARefusedOne) {
    const auto run =
        test::run_with_input(WWLOCATOR_BINARY, "N\nS\nJN45ab37cx9X\nJN45ab37cx90\nn\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(lines_starting(run.output, "Locator no valido").size(), 1u) << run.output;
    EXPECT_EQ(lines_starting(run.output, "Escribir el  WW Locator con letras MAIUSCULAS :  ? "),
              (std::vector<std::string>{
                  "Escribir el  WW Locator con letras MAIUSCULAS :  ? JN45ab37cx9X",
                  "Escribir el  WW Locator con letras MAIUSCULAS :  ? JN45ab37cx90"}));
    EXPECT_EQ(lines_starting(run.output, "Latitud  (+N / -S) Grados Sexadecimales = "),
              std::vector<std::string>{"Latitud  (+N / -S) Grados Sexadecimales =  45.07484 "});
    EXPECT_EQ(lines_starting(run.output, "Longitud (+O / -E) Grados Sexadecimales = "),
              std::vector<std::string>{"Longitud (+O / -E) Grados Sexadecimales = -8.026024 "});
    const std::string filler(22, ' ');
    EXPECT_EQ(
        lines_starting(run.output, "Latitud  (+N / -S) Grados Sexagesimales = "),
        std::vector<std::string>{"Latitud  (+N / -S) Grados Sexagesimales =  45  4  29 " + filler});
    EXPECT_EQ(
        lines_starting(run.output, "Longitud (+O / -E) Grados Sexagesimales = "),
        std::vector<std::string>{"Longitud (+O / -E) Grados Sexagesimales = -8 -1 -34 " + filler});
}

}  // namespace
}  // namespace wwl
