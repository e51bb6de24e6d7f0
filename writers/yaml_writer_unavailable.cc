#include "writers/yaml_writer.h"

// The YAML writer of a build without yaml-cpp: it writes nothing, and
// available() tells the caller so.

namespace varnel {

struct YamlWriter::Emitter {};

YamlWriter::YamlWriter() = default;
YamlWriter::~YamlWriter() = default;

bool YamlWriter::available() { return false; }

void YamlWriter::addSpecies(const SpeciesRecord&, SourceForm) {}

std::string YamlWriter::text() { return std::string(); }

}  // namespace varnel
