// `wwlocator edi --cross`: reads the logs of a contest (files, or the .edi
// files of a folder), cross-checks them, and writes the results as a table,
// JSON or CSV, and each station's UBN report into a folder.
#pragma once

#include <span>
#include <string_view>

#include "logs/edi_cross.hpp"
#include "options/options.hpp"
#include "process/streams.hpp"

namespace wwl {

struct CrossOptions {
    bool cross = false;
    std::string_view given;  // the first option of the cross-check given
    std::string_view minutes;
    std::string_view dupe_penalty;
    bool void_uniques = false;
    bool json = false;
    bool csv = false;
    std::string_view report;  // a folder; empty: no reports
};

// Takes `argument` when it is an option of the cross-check.
bool take_cross_option(const Argument& argument, CrossOptions& options);

// Runs the cross-check, or says what is wrong with its options (an option
// of it without --cross, or with --fix). The exit status: 0 every log read,
// 1 some left out, 2 a usage error.
int run_edi_cross(std::span<const std::string_view> paths, bool fix, const CrossOptions& options,
                  const StandardStreams& streams);

// The results as the command writes them.
std::string cross_table(const CrossResults& results);
std::string cross_json(const CrossResults& results, const CrossRules& rules);
std::string cross_csv(const CrossResults& results);
std::string cross_report(const CrossResults& results, const StationResult& station);

}  // namespace wwl
