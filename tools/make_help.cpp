// Builds the HTML help from one source file (resources/help/pages.txt): a page per topic, the
// contents page index.html with the topics listed by grade, and topics.tsv, the index that maps
// each help keyword (UTF-8, exactly as the units set it, blanks included) to its page. Keeping
// the texts in one file keeps the pages alike and the index and the contents page in step with
// them. All texts come from the source; this program adds only the HTML around them.
//
// The program opens its help file "pk.hlp" as the page pk.html beside it, at the keyword as the
// page's fragment (pk.html#keyword). pk.html is therefore written too: it looks the fragment up
// in the keyword index and goes on to that topic's page, or to the contents.
//
// Usage: make_help SOURCE FOLDER
//
// Source format (UTF-8). A line starting with "# " is a comment. "== NAME.html" starts a block;
// header lines follow ("key: \"...\"", "grade: N", "title: ..."), then a blank line, then the
// body: one paragraph per line, "- " starts a list item, "## " a heading, "! " a note for
// teachers. The block "== index.html" is the contents page: its headers are "title:", "back:"
// (the text of the link back to it on every page) and "section: N | heading" (one per grade, in
// order); the topics follow its body, listed under the heading of their grade.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/generator_files.h"

namespace pk {
namespace {

struct Page {
  std::string file;
  std::string title;
  int grade = 0;
  std::vector<std::string> keys;
  std::vector<std::string> body;
  int line = 0;  // where the block starts, for messages
};

struct Contents {
  Page page;
  std::string back;
  std::vector<std::pair<int, std::string>> sections;
};

struct Error {
  int line;
  std::string what;
};

std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

bool safe_file_name(const std::string& name) {
  const std::string ext = ".html";
  if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) {
    return false;
  }
  for (size_t i = 0; i + ext.size() < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

bool starts_with(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// "key: \"text\"": the text between the quotes, kept byte for byte.
std::string quoted(const std::string& value, int line) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
    throw Error{line, "a key is written in double quotes"};
  }
  const std::string key = value.substr(1, value.size() - 2);
  if (key.empty() || key.find('\t') != std::string::npos) {
    throw Error{line, "a key is not empty and holds no tab"};
  }
  return key;
}

int grade_number(const std::string& value, int line) {
  if (value.size() != 1 || value[0] < '1' || value[0] > '6') throw Error{line, "grade 1 to 6"};
  return value[0] - '0';
}

void read_header(Page& page, Contents& contents, bool is_contents, const std::string& text,
                 int line) {
  const size_t colon = text.find(": ");
  if (colon == std::string::npos) throw Error{line, "header line without \": \""};
  const std::string name = text.substr(0, colon);
  const std::string value = text.substr(colon + 2);
  if (name == "title") {
    page.title = value;
  } else if (name == "key" && !is_contents) {
    page.keys.push_back(quoted(value, line));
  } else if (name == "grade" && !is_contents) {
    page.grade = grade_number(value, line);
  } else if (name == "back" && is_contents) {
    contents.back = value;
  } else if (name == "section" && is_contents) {
    const size_t bar = value.find(" | ");
    if (bar == std::string::npos) throw Error{line, "section: N | heading"};
    contents.sections.push_back({grade_number(value.substr(0, bar), line), value.substr(bar + 3)});
  } else {
    throw Error{line, "unknown header \"" + name + "\""};
  }
}

void read_source(std::istream& in, Contents& contents, std::vector<Page>& pages) {
  Page* page = nullptr;
  bool in_body = false;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text == "#" || starts_with(text, "# ")) continue;
    if (starts_with(text, "== ")) {
      const std::string file = text.substr(3);
      if (!safe_file_name(file)) throw Error{line, "page names are a-z, 0-9 and _ with .html"};
      if (file == "pk.html") throw Error{line, "pk.html is the entry page the program opens"};
      if (file == "index.html") {
        page = &contents.page;
      } else {
        pages.push_back(Page{});
        page = &pages.back();
      }
      page->file = file;
      page->line = line;
      in_body = false;
    } else if (!page) {
      if (!text.empty()) throw Error{line, "text before the first \"== \" block"};
    } else if (!in_body && text.empty()) {
      in_body = true;
    } else if (!in_body) {
      read_header(*page, contents, page == &contents.page, text, line);
    } else if (!text.empty()) {
      page->body.push_back(text);
    }
  }
}

void check(const Contents& contents, const std::vector<Page>& pages) {
  if (contents.page.file.empty() || contents.back.empty() || contents.sections.empty()) {
    throw Error{0, "the index.html block with title, back and sections is missing"};
  }
  std::set<std::string> files, keys;
  for (const Page& p : pages) {
    if (p.title.empty() || p.keys.empty() || p.grade == 0 || p.body.empty()) {
      throw Error{p.line, p.file + " needs a title, a key, a grade and some text"};
    }
    if (!files.insert(p.file).second) throw Error{p.line, p.file + " comes twice"};
    for (const std::string& k : p.keys) {
      if (!keys.insert(k).second) throw Error{p.line, "key \"" + k + "\" names two pages"};
    }
  }
}

std::string body_html(const std::vector<std::string>& body) {
  std::string out;
  bool in_list = false;
  for (const std::string& line : body) {
    const bool item = starts_with(line, "- ");
    if (item && !in_list) out += "<ul>\n";
    if (!item && in_list) out += "</ul>\n";
    in_list = item;
    if (item) {
      out += "<li>" + escape(line.substr(2)) + "</li>\n";
    } else if (starts_with(line, "## ")) {
      out += "<h2>" + escape(line.substr(3)) + "</h2>\n";
    } else if (starts_with(line, "! ")) {
      out += "<p class=\"teacher\">" + escape(line.substr(2)) + "</p>\n";
    } else {
      out += "<p>" + escape(line) + "</p>\n";
    }
  }
  if (in_list) out += "</ul>\n";
  return out;
}

std::string html_page(const std::string& title, const std::string& content) {
  return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         escape(title) +
         "</title>\n<link rel=\"stylesheet\" href=\"pk.css\">\n</head>\n<body>\n<h1>" +
         escape(title) + "</h1>\n" + content + "</body>\n</html>\n";
}

std::string contents_html(const Contents& contents, const std::vector<Page>& pages) {
  std::string out = body_html(contents.page.body);
  for (const auto& [grade, heading] : contents.sections) {
    out += "<h2 id=\"grade" + std::to_string(grade) + "\">" + escape(heading) + "</h2>\n<ul>\n";
    for (const Page& p : pages) {
      if (p.grade == grade) {
        out += "<li><a href=\"" + p.file + "\">" + escape(p.title) + "</a></li>\n";
      }
    }
    out += "</ul>\n";
  }
  return html_page(contents.page.title, out);
}

// A JavaScript string literal; "<" escaped too, so no text can close the script element.
std::string js_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '<') {
      out += "\\u003c";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The page the help file's name leads to: from the keyword in its fragment to the topic.
std::string entry_page(const Contents& contents, const std::vector<Page>& pages) {
  std::string table;
  for (const Page& p : pages) {
    for (const std::string& k : p.keys)
      table += "  " + js_string(k) + ": " + js_string(p.file) + ",\n";
  }
  const std::string script = "<script>\nconst topics = {\n" + table +
                             "};\nlet key = \"\";\ntry {\n  key = "
                             "decodeURIComponent(location.hash.slice(1));\n} catch (e) {}\n"
                             "const known = Object.prototype.hasOwnProperty.call(topics, key);\n"
                             "location.replace(known ? topics[key] : \"index.html\");\n</script>\n";
  return html_page(contents.page.title,
                   script + "<p><a href=\"index.html\">" + escape(contents.back) + "</a></p>\n");
}

void write_file(const std::string& path, const std::string& text) {
  if (!write_whole_file(path, text)) {
    throw Error{0, "cannot write " + path + ": " + std::strerror(errno)};
  }
}

}  // namespace
}  // namespace pk

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_help SOURCE FOLDER\n");
    return 2;
  }
  const std::string source = argv[1], folder = argv[2];
  try {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw pk::Error{0, "cannot read the source"};
    pk::Contents contents;
    std::vector<pk::Page> pages;
    pk::read_source(in, contents, pages);
    pk::check(contents, pages);
    if (!pk::make_output_folder(folder)) {
      throw pk::Error{0, "cannot create " + folder + ": " + std::strerror(errno)};
    }
    std::string index;
    const std::string back =
        "<p class=\"back\"><a href=\"index.html\">" + pk::escape(contents.back) + "</a></p>\n";
    for (const pk::Page& p : pages) {
      pk::write_file(folder + "/" + p.file, pk::html_page(p.title, pk::body_html(p.body) + back));
      for (const std::string& k : p.keys) index += k + "\t" + p.file + "\n";
    }
    pk::write_file(folder + "/index.html", pk::contents_html(contents, pages));
    pk::write_file(folder + "/topics.tsv", index);
    pk::write_file(folder + "/pk.html", pk::entry_page(contents, pages));
  } catch (const pk::Error& e) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.what.c_str());
    return 1;
  }
  return 0;
}
