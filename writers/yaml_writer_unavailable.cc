#include "writers/yaml_writer.h"

// The YAML writer of a build without yaml-cpp: it writes nothing, and
// available() tells the caller so.

namespace varnel {

bool YamlWriter::available() { return false; }

void YamlWriter::appendHead(std::string&) { species_ = 0; }

void YamlWriter::appendRecord(std::string&, const SpeciesRecord&, FileForm) {}

void YamlWriter::appendEnd(std::string&) {}

}  // namespace varnel
