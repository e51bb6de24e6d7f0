#include "check/finding_groups.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace varnel {

namespace {

// The element a warning of a file-level cause is about, or nullptr: an
// element-not-shown warning about one element, which every species of that
// element gets alike.
const std::string* causeElement(const Finding& finding) {
  if (finding.code != FindingCode::elementNotShown) return nullptr;
  for (const auto& [name, text] : finding.texts) {
    if (name == "element") return &text;
  }
  return nullptr;
}

}  // namespace

void groupFileLevelCauses(std::vector<Finding>& findings) {
  // The findings of each cause, by message: it names the element and why.
  std::map<std::string, std::vector<std::size_t>> causes;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (causeElement(findings[i]) != nullptr) {
      causes[findings[i].message].push_back(i);
    }
  }
  // A cause of one species stays that species' warning.
  std::erase_if(causes, [](const auto& cause) {
    return cause.second.size() < 2;
  });
  if (causes.empty()) return;

  // The findings become notes where they stand, and the first of each
  // cause, which stays the warning, a copy appended for its note; then each
  // is moved to its place, the notes last, cause by cause. Nothing else is
  // copied: the findings of a large file are many.
  const std::size_t count = findings.size();
  findings.reserve(count + causes.size());
  std::vector<bool> folded(count, false);
  for (auto& [message, members] : causes) {
    const std::size_t warning = members.front();
    const std::string element = *causeElement(findings[warning]);
    findings.push_back(findings[warning]);
    members.front() = findings.size() - 1;
    for (const std::size_t i : members) {
      if (i < count) folded[i] = true;
      findings[i].code = FindingCode::elementNotShownSpecies;
      findings[i].message = element + " is left out of this species' row";
    }
    Finding& first = findings[warning];
    first.message = message + " of " + std::to_string(members.size()) +
                    " species (the notes list them)";
    first.species.clear();
    first.values.emplace_back("speciesCount",
                              static_cast<double>(members.size()));
  }
  // place[i] is where finding i goes.
  std::vector<std::size_t> place(findings.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!folded[i]) place[i] = next++;
  }
  for (const auto& [message, members] : causes) {
    for (const std::size_t i : members) place[i] = next++;
  }
  for (std::size_t i = 0; i < findings.size(); ++i) {
    while (place[i] != i) {
      std::swap(findings[i], findings[place[i]]);
      std::swap(place[i], place[place[i]]);
    }
  }
}

}  // namespace varnel
