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

  // The findings become notes where they stand, moved, not copied, except
  // the first of each cause, which stays the warning; the notes then go
  // last, in the order of the causes.
  std::size_t noteCount = 0;
  for (const auto& cause : causes) noteCount += cause.second.size();
  findings.reserve(findings.size() + causes.size());
  std::vector<Finding> notes;
  notes.reserve(noteCount);
  std::vector<bool> folded(findings.size(), false);
  for (auto& [message, members] : causes) {
    Finding& first = findings[members.front()];
    const std::string element = *causeElement(first);
    for (const std::size_t i : members) {
      folded[i] = i != members.front();
      Finding note = folded[i] ? std::move(findings[i]) : Finding(findings[i]);
      note.code = FindingCode::elementNotShownSpecies;
      note.message = element + " is left out of this species' row";
      notes.push_back(std::move(note));
    }
    first.message = message + " of " + std::to_string(members.size()) +
                    " species (the notes list them)";
    first.species.clear();
    first.values.emplace_back("speciesCount",
                              static_cast<double>(members.size()));
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (folded[i]) continue;
    if (kept != i) findings[kept] = std::move(findings[i]);
    ++kept;
  }
  findings.erase(findings.begin() + static_cast<std::ptrdiff_t>(kept),
                 findings.end());
  findings.insert(findings.end(), std::make_move_iterator(notes.begin()),
                  std::make_move_iterator(notes.end()));
}

}  // namespace varnel
