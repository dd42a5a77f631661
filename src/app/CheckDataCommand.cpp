/*
 * Runs the table checks for the command line and turns their result into text and an exit status:
 * problems go to standard error, the success line to standard output.
 */
#include "app/CheckDataCommand.h"

#include <iostream>

#include "data/CheckData.h"

int CheckDataCommand(const std::filesystem::path& assetsDir) {
  auto problems = CheckData(assetsDir);
  for (const auto& p : problems) std::cerr << "check-data: " << p << "\n";
  if (problems.empty()) {
    std::cout << "check-data: " << assetsDir.string() << ": the tables are consistent" << std::endl;
    return 0;
  }
  std::cerr << "check-data: " << problems.size() << " problem(s)" << std::endl;
  return 1;
}

int CheckDataFailed(const std::string& problem) {
  std::cerr << "check-data: " << problem << "\n" << "check-data: 1 problem(s)" << std::endl;
  return 1;
}
