// Runs the Khronos glTF validator on one file and prints its report's issues as JSON on one line.
//   node validate_gltf.js VALIDATOR_FOLDER FILE
// VALIDATOR_FOLDER holds node_modules/gltf-validator. Exits 2 when the validator cannot read the
// file at all.
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require(path.join(process.argv[2], 'node_modules', 'gltf-validator'));
const file = process.argv[3];
validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
    uri: path.basename(file),
    maxIssues: 100,
    writeTimestamp: false,
}).then((report) => {
    console.log(JSON.stringify(report.issues));
}, (error) => {
    console.log(JSON.stringify({numErrors: -1, messages: [String(error)]}));
    process.exit(2);
});
