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

  std::vector<Finding> notes;
  std::vector<bool> folded(findings.size(), false);
  for (auto& [message, members] : causes) {
    Finding& first = findings[members.front()];
    const std::string element = *causeElement(first);
    for (const std::size_t i : members) {
      Finding note = findings[i];
      note.code = FindingCode::elementNotShownSpecies;
      note.message = element + " is left out of this species' row";
      notes.push_back(std::move(note));
      folded[i] = i != members.front();
    }
    first.message = message + " of " + std::to_string(members.size()) +
                    " species (the notes list them)";
    first.species.clear();
    first.values.emplace_back("speciesCount",
                              static_cast<double>(members.size()));
  }
  std::vector<Finding> kept;
  kept.reserve(findings.size() + causes.size());
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (!folded[i]) kept.push_back(std::move(findings[i]));
  }
  kept.insert(kept.end(), std::make_move_iterator(notes.begin()),
              std::make_move_iterator(notes.end()));
  findings = std::move(kept);
}

}  // namespace varnel
