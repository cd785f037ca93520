// Reading the corpus's ground truth (MANIFEST.tsv, MEMBERS.tsv): rows of tab-separated cells.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Every row after the heading, split at tabs.
inline std::vector<std::vector<std::string>> ReadTsv(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // heading
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}
