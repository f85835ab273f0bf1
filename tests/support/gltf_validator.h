// The Khronos glTF validator for tests, run through Node. The validator's npm package is
// installed on first use into a folder of the build tree (under a lock, as tests run side by
// side), so a fresh machine with Node and npm runs the check; without them, or without the
// package to be had, the result says why and the test skips. The package's tarball is fetched
// first and installed only when its SHA-512 is the one pinned here: code from the registry is
// never run unchecked.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kinovo::testing {

inline constexpr const char* kGltfValidatorPackage = "gltf-validator@2.0.0-dev.3.10";
inline constexpr const char* kGltfValidatorTarball = "gltf-validator-2.0.0-dev.3.10.tgz";
// sha512sum of the tarball (the registry's own integrity, sha512-odJ4k0tRk..., in hexadecimal).
inline constexpr const char* kGltfValidatorSha512 =
    "a1d278934b519065e20c69fbf320c183e7c16c022f0675f187747002d6b47a64"
    "b11adc9a80513c078c442c1d6861edd2e510fc0a2dee640b1969ab1c1f62c011";

struct GltfValidation {
    std::string unavailable;  // why the validator could not run; empty when it ran
    int errors = 0;
    int warnings = 0;
    std::string report;  // the issues as the validator gave them
};

inline std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        status = pclose(pipe);
    } else {
        status = -1;
    }
    return output;
}

// Installs the package into folder unless it is there; the reason it could not, or empty.
inline std::string InstallGltfValidator(const std::string& folder) {
    int status = 0;
    RunCommand("command -v node >/dev/null && command -v npm >/dev/null", status);
    if (status != 0) {
        return "Node.js and npm are not installed (scripts/install-packages.sh installs them)";
    }
    const std::string installed = folder + "/node_modules/gltf-validator/package.json";
    // Fetched, checked against the pinned digest, then installed from the checked file, with the
    // package's install scripts off.
    const std::string install = "test -f \"" + installed + "\" || { cd \"" + folder +
                                "\" && npm pack --silent " + kGltfValidatorPackage +
                                " >/dev/null && echo \"" + kGltfValidatorSha512 + "  " +
                                kGltfValidatorTarball + "\" | sha512sum --check --quiet && " +
                                "npm install --prefix . --no-audit --no-fund --no-save " +
                                "--ignore-scripts \"./" + kGltfValidatorTarball + "\"; }";
    const std::string output = RunCommand(
        "mkdir -p '" + folder + "' && flock '" + folder + "/.lock' sh -c '" + install + "' 2>&1",
        status);
    if (status != 0) {
        return "the glTF validator package could not be installed: " + output;
    }
    return {};
}

inline GltfValidation ValidateGltf(const std::string& file) {
    GltfValidation result;
    result.unavailable = InstallGltfValidator(KINOVO_GLTF_VALIDATOR_DIR);
    if (!result.unavailable.empty()) {
        return result;
    }
    int status = 0;
    const std::string output =
        RunCommand(std::string("node '") + KINOVO_GLTF_VALIDATE_SCRIPT + "' '" +
                       KINOVO_GLTF_VALIDATOR_DIR + "' '" + file + "' 2>&1",
                   status);
    const nlohmann::json issues = nlohmann::json::parse(output, nullptr, false);
    if (issues.is_discarded() || !issues.is_object()) {
        result.errors = -1;
        result.report = output;
        return result;
    }
    result.errors = issues.value("numErrors", -1);
    result.warnings = issues.value("numWarnings", 0);
    result.report = issues.dump(1);
    return result;
}

}  // namespace kinovo::testing

// Skips the test when the validator cannot run; otherwise expects a file without errors.
#define EXPECT_GLTF_VALID(path)                                                          \
    do {                                                                                 \
        const ::kinovo::testing::GltfValidation validation =                             \
            ::kinovo::testing::ValidateGltf(path);                                       \
        if (!validation.unavailable.empty()) {                                           \
            GTEST_SKIP() << "The glTF validator cannot run: " << validation.unavailable; \
        }                                                                                \
        EXPECT_EQ(validation.errors, 0) << validation.report;                            \
    } while (false)
