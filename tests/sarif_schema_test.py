"""varnel-check's SARIF log of a fixture with errors, warnings and notes
validates against the SARIF 2.1.0 schema kept beside the fixture.

    python3 sarif_schema_test.py VARNEL_CHECK DATA_DIR

Exits 0 when it does, 1 when not, 77 (skipped) without python3-jsonschema.
"""

import json
import pathlib
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("SKIPPED: python3-jsonschema is not installed")
    sys.exit(77)


def sarif_of(checker, fixture):
    run = subprocess.run([checker, "--format=sarif", fixture.name],
                         cwd=fixture.parent, capture_output=True, check=False)
    assert run.returncode == 1, run.returncode
    return json.loads(run.stdout)


def main():
    checker, data = sys.argv[1], pathlib.Path(sys.argv[2])
    schema = json.loads((data / "sarif-schema-2.1.0.json").read_text())
    fixture = data / "findings-of-each-severity.dat"
    log = sarif_of(checker, fixture)
    jsonschema.Draft7Validator(
        schema, format_checker=jsonschema.FormatChecker()).validate(log)

    results = log["runs"][0]["results"]
    assert {r["level"] for r in results} == {"error", "warning", "note"}
    regions = [r["locations"][0]["physicalLocation"]["region"]
               for r in results]
    # The mended number has its column; the record-level findings have none.
    assert regions[0] == {"startLine": 4, "startColumn": 28}, regions[0]
    assert regions[1] == {"startLine": 7}, regions[1]
    fingerprints = [r["partialFingerprints"]["varnelFinding/v1"]
                    for r in results]
    assert len(set(fingerprints)) == len(fingerprints), fingerprints
    assert sarif_of(checker, fixture) == log
    rules = log["runs"][0]["tool"]["driver"]["rules"]
    ids = [rule["id"] for rule in rules]
    for result in results:
        assert ids[result["ruleIndex"]] == result["ruleId"], result
    print(f"valid: {len(results)} results, {len(rules)} rules")


if __name__ == "__main__":
    main()
