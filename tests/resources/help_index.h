// The help the build writes, read back: the keyword index topics.tsv, and whether a keyword opens
// a page of its own through pk.html, the page F1 opens. The help test and the every-unit test
// read it (the latter with each unit's HelpKey).
#pragma once
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace pk {

inline std::string read_help_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The help index holds UTF-8; the program's keywords are cp932.
inline std::string help_utf8(const std::string& cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(cp932.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(cp932.data());
  size_t in_left = cp932.size();
  char* dst = out.data();
  size_t out_left = out.size();
  const size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << "not cp932";
  out.resize(out.size() - out_left);
  return out;
}

// topics.tsv of `help_dir`: keyword (UTF-8) to page file.
inline std::map<std::string, std::string> help_topics(const std::string& help_dir) {
  std::map<std::string, std::string> index;
  std::istringstream in(read_help_text(help_dir + "topics.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << line;
    if (tab == std::string::npos) continue;
    EXPECT_TRUE(index.emplace(line.substr(0, tab), line.substr(tab + 1)).second)
        << "keyword twice: " << line;
  }
  return index;
}

// The cp932 keyword names a topic, pk.html leads to its page (F1 opens pk.html#keyword), and the
// page has a title and a way back to the contents.
inline void expect_help_page(const std::string& help_dir, const std::string& cp932_keyword) {
  const auto index = help_topics(help_dir);
  const auto it = index.find(help_utf8(cp932_keyword));
  ASSERT_NE(it, index.end()) << "no topic for the keyword " << help_utf8(cp932_keyword);
  const std::string entry = read_help_text(help_dir + "pk.html");
  EXPECT_NE(entry.find("\"" + it->first + "\": \"" + it->second + "\""), std::string::npos)
      << "pk.html does not lead to " << it->second;
  const std::string page = read_help_text(help_dir + it->second);
  EXPECT_NE(page.find("<title>"), std::string::npos) << it->second;
  EXPECT_NE(page.find("href=\"index.html\""), std::string::npos) << "no way back";
}

}  // namespace pk
