"""varnel-check's SARIF logs validate against the official SARIF 2.1.0
schema, formats included: a fixture with errors, warnings and notes under
paths that a URI must encode (a blank, "#", "%", "ü", a backslash), relative
and absolute, and the findings about a whole file.

    python3 sarif_schema_test.py VARNEL_CHECK SCHEMA FIXTURE

Exits 0 when they do, 1 when not or when the uri-reference format cannot be
checked (python3-rfc3987 missing), 77 (skipped) without the schema (SCHEMA
lies in ../shared) or without python3-jsonschema.
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

try:
    import jsonschema
except ImportError:
    print("SKIPPED: python3-jsonschema is not installed")
    sys.exit(77)


def format_checker():
    """All the formats jsonschema knows, uri-reference among them, which
    draft 4's own checker leaves out; refuses to go on without one that
    works, since the log would then pass unchecked."""
    checker = jsonschema.FormatChecker()
    if checker.conforms("my file.dat", "uri-reference") or \
            not checker.conforms("my%20file.dat", "uri-reference"):
        print("FAILED: jsonschema cannot check the uri-reference format; "
              "install python3-rfc3987")
        sys.exit(1)
    return checker


def sarif_of(checker, path, cwd, status):
    run = subprocess.run([checker, "--format=sarif", path], cwd=cwd,
                         capture_output=True, check=False)
    assert run.returncode == status, (path, run.returncode, run.stderr)
    return json.loads(run.stdout)


def locations(log):
    return [r["locations"][0]["physicalLocation"]
            for r in log["runs"][0]["results"]]


def check_fixture_log(log):
    results = log["runs"][0]["results"]
    assert {r["level"] for r in results} == {"error", "warning", "note"}
    regions = [location["region"] for location in locations(log)]
    # The mended number has its column; the record-level findings have none.
    assert regions[0] == {"startLine": 4, "startColumn": 28}, regions[0]
    assert regions[1] == {"startLine": 7}, regions[1]
    fingerprints = [r["partialFingerprints"]["varnelFinding/v1"]
                    for r in results]
    assert len(set(fingerprints)) == len(fingerprints), fingerprints
    rules = log["runs"][0]["tool"]["driver"]["rules"]
    ids = [rule["id"] for rule in rules]
    for result in results:
        assert ids[result["ruleIndex"]] == result["ruleId"], result


def uri_of(log):
    uris = {location["artifactLocation"]["uri"] for location in locations(log)}
    assert len(uris) == 1, uris
    return uris.pop()


def main():
    checker = os.path.abspath(sys.argv[1])
    schema_path = pathlib.Path(sys.argv[2])
    fixture = pathlib.Path(sys.argv[3])
    if not schema_path.is_file():
        print(f"SKIPPED: no SARIF schema at {schema_path}")
        sys.exit(77)
    schema = json.loads(schema_path.read_text(encoding="utf-8"))
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema, format_checker=format_checker())

    # The schema refuses the raw path that the log once held.
    raw = sarif_of(checker, str(fixture), fixture.parent, 1)
    for location in locations(raw):
        location["artifactLocation"]["uri"] = "run #2/my file.dat"
    assert not validator.is_valid(raw), "a raw path passes the schema"

    checked = 0
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        folder = work / "a b#1"
        folder.mkdir()
        names = ["my file.dat", "run#2.dat", "100%.dat", "th\u00fcrm.dat",
                 "back\\slash.dat"]
        for name in names:
            shutil.copyfile(fixture, folder / name)
            relative = f"a b#1/{name}"
            for path, expected in (
                    (relative, urllib.parse.quote(relative, safe="/")),
                    (str(folder / name),
                     "file://" + urllib.parse.quote(str(folder / name),
                                                    safe="/"))):
                log = sarif_of(checker, path, work, 1)
                validator.validate(log)
                check_fixture_log(log)
                assert uri_of(log) == expected, (uri_of(log), expected)
                checked += 1
        assert sarif_of(checker, "a b#1/my file.dat", work, 1) == \
            sarif_of(checker, "a b#1/my file.dat", work, 1)

        # Findings about the whole file stand at line 1, without a column.
        (work / "no header.dat").write_text("data\n", encoding="utf-8")
        for path, code in (("no header.dat", "no-thermo-line"),
                           ("missing #1.dat", "unreadable-file")):
            log = sarif_of(checker, path, work, 1)
            validator.validate(log)
            assert [r["ruleId"] for r in log["runs"][0]["results"]] == [code]
            assert locations(log)[0]["region"] == {"startLine": 1}, path
            assert uri_of(log) == urllib.parse.quote(path), uri_of(log)
            checked += 1
    print(f"valid: {checked} logs against {schema_path.name}, "
          f"{len(log['runs'][0]['tool']['driver']['rules'])} rules")


if __name__ == "__main__":
    main()
