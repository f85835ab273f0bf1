// The key and the English pattern of every message id, in the order of the ids. The interface's
// table of translations (ui/message_translations.cpp) repeats each pattern word for word; a test
// holds the two tables to each other.
#include <array>

#include "core/message_id.h"

namespace kinovo {

namespace {

struct MessageText {
    MessageId id;
    std::string_view key;
    std::string_view pattern;
};

constexpr MessageText kMessages[] = {
    {MessageId::none, "none", ""},
    {MessageId::plainText, "plain_text", "%1"},
    {MessageId::noResult, "no_result", "The operation gave no result."},

    {MessageId::takeNotAvailable, "take_not_available", "Take %1 is not available."},
    {MessageId::loadBusy, "load_busy", "A file is being loaded: wait for it, or cancel it."},
    {MessageId::loadCancelled, "load_cancelled", "The load was cancelled."},
    {MessageId::takeNotFound, "take_not_found", "The take could not be found or read."},
    {MessageId::takeShortRecord, "take_short_record", "Data lackness is detected at %1-th row!"},
    {MessageId::takeNoRecords, "take_no_records",
     "The take holds no frame records: it is empty or not a take."},
    {MessageId::takeTooFewFrames, "take_too_few_frames",
     "The take holds only %1 frames; at least %2 are needed."},
    {MessageId::takeMissingMarker, "take_missing_marker",
     "The take has no columns for the marker \"%1\"."},
    {MessageId::takeTooLarge, "take_too_large", "The take is too large to load."},
    {MessageId::takeNotFinite, "take_not_finite",
     "A marker value in the %1-th row is not a finite number."},

    {MessageId::fileMissing, "file_missing", "The file %1 does not exist."},
    {MessageId::fileDenied, "file_denied", "The file %1 cannot be read: permission denied."},
    {MessageId::fileUnreadableBecause, "file_unreadable_because",
     "The file %1 cannot be read: %2."},
    {MessageId::fileUnreadable, "file_unreadable", "The file %1 cannot be read."},
    {MessageId::fileTooLarge, "file_too_large", "The file %1 is too large to load."},
    {MessageId::fileIsFolder, "file_is_folder", "%1 is a folder, not a file."},
    {MessageId::fileChangedWhileRead, "file_changed_while_read",
     "The file %1 cannot be read: it changed while it was read."},
    {MessageId::markerDataTooLarge, "marker_data_too_large",
     "The marker data is too large to load."},

    {MessageId::trcNotTrc, "trc_not_trc",
     "Line 1 does not start with PathFileType: the file is not a TRC file."},
    {MessageId::trcNoHeader, "trc_no_header",
     "The file ends before its header's keys and values (lines 2 and 3)."},
    {MessageId::trcNoDataRate, "trc_no_data_rate",
     "The header (lines 2 and 3) gives no frame rate: DataRate is missing."},
    {MessageId::trcBadDataRate, "trc_bad_data_rate",
     "The header (lines 2 and 3) gives no frame rate: DataRate is %1."},
    {MessageId::trcUnknownUnit, "trc_unknown_unit",
     "The unit %1 on line 3 is not one this program reads (mm, cm or m)."},
    {MessageId::trcNoNameLine, "trc_no_name_line",
     "The file ends before line 4, which names the markers."},
    {MessageId::trcBadNameLine, "trc_bad_name_line",
     "Line 4 should name the markers after Frame# and Time; it starts %1."},
    {MessageId::trcNoMarkers, "trc_no_markers", "Lines 4 and 5 name no markers."},
    {MessageId::trcNoFrames, "trc_no_frames", "The file has no frames after its header (line %1)."},
    {MessageId::trcTooManyValues, "trc_too_many_values",
     "The file's %1 frames of %2 markers would need more values than its %3 bytes can hold."},
    {MessageId::trcBadFrameNumber, "trc_bad_frame_number",
     "Line %1: the frame number %2 is not a number."},
    {MessageId::trcBadValue, "trc_bad_value", "Line %1, column %2: %3 is not a number."},

    {MessageId::c3dTooShort, "c3d_too_short",
     "The file is %1 bytes long, too short for a C3D file (its header alone is %2 bytes)."},
    {MessageId::c3dParametersInHeader, "c3d_parameters_in_header",
     "The header points to block %1 for the parameter section; it must come after the header."},
    {MessageId::c3dParametersPastEnd, "c3d_parameters_past_end",
     "The header points to block %1 for the parameter section, past the end of the %2-byte "
     "file."},
    {MessageId::c3dBadProcessor, "c3d_bad_processor",
     "The parameter section names processor type %1, not Intel (84), DEC (85) or SGI/MIPS (86): "
     "the file is not a C3D file or is damaged."},
    {MessageId::c3dEmptyFrameRange, "c3d_empty_frame_range",
     "The header's frame range (%1 to %2) is empty and no parameter gives the number of frames."},
    {MessageId::c3dNoPoints, "c3d_no_points",
     "The file holds no 3-D points (POINT:USED is 0), only analog data."},
    {MessageId::c3dRotationsPastEnd, "c3d_rotations_past_end",
     "The file holds no 3-D points, and the segment poses of its ROTATION group do not lie "
     "within it."},
    {MessageId::c3dNoFrames, "c3d_no_frames", "The file holds no frames."},
    {MessageId::c3dDataInHeader, "c3d_data_in_header",
     "The data section is said to start at block %1, inside the header or the parameter "
     "section."},
    {MessageId::c3dDataPastEnd, "c3d_data_past_end",
     "The data section is said to start at block %1, past the end of the %2-byte file."},
    {MessageId::c3dCutShort, "c3d_cut_short",
     "The file declares %1 frames of %2 bytes from block %3, but only %4 bytes follow there: it "
     "is cut short or its counts are wrong."},
    {MessageId::c3dUnknownUnit, "c3d_unknown_unit",
     "The point unit \"%1\" is not one this program reads (mm, cm or m)."},
    {MessageId::c3dOnlyModelOutputs, "c3d_only_model_outputs",
     "All %1 of the file's points are a model's outputs listed under %2, not marker positions: "
     "the file holds no markers."},

    {MessageId::mappingNeither, "mapping_neither",
     "\"%1\" is neither a built-in mapping nor a mapping file."},
    {MessageId::mappingNoBuiltIn, "mapping_no_built_in",
     "There is no built-in marker mapping named '%1'; the built-in mappings are %2."},
    {MessageId::mappingFileMissing, "mapping_file_missing",
     "The marker mapping file '%1' does not exist or is not a file."},
    {MessageId::mappingFileUnreadable, "mapping_file_unreadable",
     "The marker mapping file '%1' cannot be read."},
    {MessageId::mappingFileTooLarge, "mapping_file_too_large",
     "The marker mapping file '%1' is larger than 1 MiB: it is not a marker mapping."},
    {MessageId::mappingEmpty, "mapping_empty",
     "The marker mapping gives no marker: it has no line of the form target = expression."},
    {MessageId::mappingNamedEmpty, "mapping_named_empty",
     "%1 gives no marker: it has no line of the form target = expression."},
    {MessageId::mappingNamedLine, "mapping_named_line", "%1, line %2: %3."},
    {MessageId::mappingLine, "mapping_line", "line %1: %2."},

    {MessageId::mappingExpectedTarget, "mapping_expected_target",
     "expected a target name at the start of the line, found %1"},
    {MessageId::mappingUnknownTarget, "mapping_unknown_target",
     "unknown target '%1': a target is a Kinovo marker name such as root or knee_left_in"},
    {MessageId::mappingExpectedEquals, "mapping_expected_equals",
     "expected '=' after '%1', found %2"},
    {MessageId::mappingUnexpectedCharacter, "mapping_unexpected_character",
     "unexpected character '%1'"},
    {MessageId::mappingUnexpectedByte, "mapping_unexpected_byte", "unexpected byte 0x%1"},
    {MessageId::mappingUnexpectedAfter, "mapping_unexpected_after",
     "unexpected %1 after the expression"},
    {MessageId::mappingQuoteNotClosed, "mapping_quote_not_closed", "a quoted label is not closed"},
    {MessageId::mappingEmptyQuote, "mapping_empty_quote", "an empty quoted label"},
    {MessageId::mappingNumberOutOfRange, "mapping_number_out_of_range",
     "the number %1 is out of range"},
    {MessageId::mappingMidEmpty, "mapping_mid_empty", "mid( needs at least one marker"},
    {MessageId::mappingMidNumbers, "mapping_mid_numbers", "mid( takes markers, not numbers"},
    {MessageId::mappingMidSeparator, "mapping_mid_separator",
     "expected ',' or ')' in mid(, found %1"},
    {MessageId::mappingExpectedClose, "mapping_expected_close", "expected ')', found %1"},
    {MessageId::mappingExpectedOperand, "mapping_expected_operand",
     "expected a marker label, a number, mid( or (, found %1"},
    {MessageId::mappingTooDeep, "mapping_too_deep", "the expression nests deeper than 32 levels"},
    {MessageId::mappingDivideByMarker, "mapping_divide_by_marker", "cannot divide by a marker"},
    {MessageId::mappingDivisionByZero, "mapping_division_by_zero", "division by zero"},
    {MessageId::mappingMarkersMultiplied, "mapping_markers_multiplied",
     "two markers cannot be multiplied"},
    {MessageId::mappingNumberAddedToMarker, "mapping_number_added_to_marker",
     "a number cannot be added to a marker"},
    {MessageId::mappingNumberNotMarker, "mapping_number_not_marker",
     "the expression is a number, not a marker"},
    {MessageId::mappingWeightTooLarge, "mapping_weight_too_large",
     "a weight is too large to compute"},
    {MessageId::mappingWeightsSum, "mapping_weights_sum", "the weights add up to %1, not 1"},
    {MessageId::mappingGivenTwice, "mapping_given_twice", "'%1' is given twice (first on line %2)"},
    {MessageId::mappingEndOfLine, "mapping_end_of_line", "the end of the line"},
    {MessageId::mappingLabelLikeNumber, "mapping_label_like_number",
     "'%1' is read as a marker label, not as a number (a mapping's numbers are finite and "
     "written with digits), so %2"},
    {MessageId::mappingLabelUnwritable, "mapping_label_unwritable",
     "The label \"%1\" cannot be written in a marker mapping: it is empty or holds a line "
     "break."},

    {MessageId::subjectMissing, "subject_missing",
     "The file has no subject \"%1\"; its subjects are %2."},
    {MessageId::subjectsNone, "subjects_none", "none recognised"},

    {MessageId::methodNoJointCentres, "method_no_joint_centres",
     "the marker set has no joint centres"},
    {MessageId::methodPlugInGait, "method_plug_in_gait", "the marker set is Plug-in Gait"},
    {MessageId::methodPartialSet, "method_partial_set",
     "the marker set does not cover the whole body"},
    {MessageId::methodSegmentPoses, "method_segment_poses", "the file gives its segments' poses"},
    {MessageId::classicNoSize, "classic_no_size",
     "The body cannot be measured: at frame %1 its markers all lie at one point."},
    {MessageId::refinedLateralOnly, "refined_lateral_only",
     "The %1 %2 has only its lateral marker, and the limb never bends enough to show its flexion "
     "axis."},
    {MessageId::refinedHipRegression, "refined_hip_regression",
     "The %1 hip moves too little to find its centre from the motion, and the regression needs "
     "both anterior superior iliac spines with both posterior ones or the sacrum."},
    {MessageId::refinedNoAcromion, "refined_no_acromion",
     "The %1 shoulder needs its acromion marker."},
    {MessageId::refinedMarkerMissing, "refined_marker_missing", "The %1 %2 marker is missing."},
    {MessageId::refinedNoPelvis, "refined_no_pelvis",
     "The pelvis cannot be followed: it needs both anterior superior iliac spines with both "
     "posterior ones or the sacrum, or a marker between the anterior spines with both posterior "
     "ones, recorded together in some frames."},
    {MessageId::refinedNoThorax, "refined_no_thorax",
     "The thorax cannot be followed: it needs C7 and the sternal notch, with a marker on the "
     "sternum and one on the thoracic spine (or a point between them), recorded together in some "
     "frames."},
    {MessageId::refinedNotMeasured, "refined_not_measured",
     "The segments could not be measured: no frame has every joint centre."},
    {MessageId::lowPassNoFrameRate, "low_pass_no_frame_rate",
     "The take has no frame rate, so its markers cannot be filtered."},
    {MessageId::lowPassRefused, "low_pass_refused",
     "The low-pass cut-off of %1 Hz is refused: at %2 frames per second it must be above 0 and "
     "at most %3 Hz (0.45 x the frame rate)."},
    {MessageId::wordLeft, "word_left", "left"},
    {MessageId::wordRight, "word_right", "right"},
    {MessageId::wordKnee, "word_knee", "knee"},
    {MessageId::wordAnkle, "word_ankle", "ankle"},
    {MessageId::wordElbow, "word_elbow", "elbow"},
    {MessageId::wordWrist, "word_wrist", "wrist"},

    {MessageId::parameterNotAssignment, "parameter_not_assignment",
     "\"%1\" is not of the form NAME=VALUE (for example LKneeWidth=105)."},
    {MessageId::parameterNotNumber, "parameter_not_number",
     "The value of %1, \"%2\", is not a number."},
    {MessageId::parameterUnknown, "parameter_unknown",
     "The model has no subject parameter named %1."},

    {MessageId::bodyLandmarksUnreadable, "body_landmarks_unreadable",
     "The body is left out: the landmark file \"%1\" cannot be read."},
    {MessageId::bodyLandmarksRefused, "body_landmarks_refused",
     "The body is left out: the landmark file \"%1\" %2"},
    {MessageId::landmarksIncomplete, "landmarks_incomplete",
     "does not hold the sixteen landmarks."},
    {MessageId::landmarksNotFinite, "landmarks_not_finite",
     "gives a value that is not a finite number on line %1: \"%2\"."},
    {MessageId::bodyMeshUnusable, "body_mesh_unusable",
     "The body is left out: the body mesh \"%1\" cannot be read or used."},
    {MessageId::bodyNotMeasured, "body_not_measured",
     "The body is left out: the subject was not measured."},

    {MessageId::pictureNotDrawn, "picture_not_drawn",
     "A part of the picture could not be drawn: %1."},
    {MessageId::pictureNotCopied, "picture_not_copied",
     "The picture could not be copied to the clipboard."},

    {MessageId::anglesNoMotion, "angles_no_motion",
     "There is no motion to measure angles on: choose a take first."},
    {MessageId::anglesNotSkeleton, "angles_not_skeleton",
     "The motion is not one of the 24-joint skeleton: its joint angles cannot be measured."},

    {MessageId::videoNoMotion, "video_no_motion",
     "There is no motion to film: choose a take first."},
    {MessageId::videoFramesOutside, "video_frames_outside",
     "The frames to film are outside the take (it has %1 frames)."},
    {MessageId::videoSizeOutOfRange, "video_size_out_of_range",
     "The video size %1 x %2 is out of range (2 to %3 pixels a side)."},
    {MessageId::videoSizeOdd, "video_size_odd",
     "The video size %1 x %2 must be even on both sides."},
    {MessageId::videoFrameRate, "video_frame_rate",
     "The video frame rate must be above 0 and at most 1000 frames a second."},
    {MessageId::videoGraphics, "video_graphics",
     "The graphics for the video could not be set up: %1."},
    {MessageId::videoFrameNotDrawn, "video_frame_not_drawn", "Frame %1 could not be drawn."},
    {MessageId::videoCancelled, "video_cancelled", "The video export was cancelled."},
    {MessageId::videoNoEncoder, "video_no_encoder",
     "This system's FFmpeg has no H.264 encoder: no video can be made."},
    {MessageId::videoCannotWrite, "video_cannot_write", "Cannot write the video \"%1\": %2"},
    {MessageId::videoEncoderRefused, "video_encoder_refused", "the encoder refused a picture (%1)"},
    {MessageId::videoEncoderFailed, "video_encoder_failed", "the encoder failed (%1)"},
    {MessageId::videoNoMp4Writer, "video_no_mp4_writer", "no MP4 writer (%1)"},
    {MessageId::videoEncoderNotStarted, "video_encoder_not_started",
     "the H.264 encoder could not start (%1)"},
    {MessageId::videoNoConversion, "video_no_conversion", "no conversion to YUV 4:2:0"},
    {MessageId::videoNoPicture, "video_no_picture", "no picture, or the video is already finished"},
    {MessageId::videoOutOfMemory, "video_out_of_memory", "out of memory"},

    {MessageId::gltfNoMotion, "gltf_no_motion", "There is no motion to export."},
    {MessageId::gltfMotionMismatch, "gltf_motion_mismatch",
     "The motion does not fit the skeleton: the skeleton has %1 joints and the motion %2."},
    {MessageId::gltfNoFrameRate, "gltf_no_frame_rate", "The motion has no frame rate."},
    {MessageId::gltfRootNotNumber, "gltf_root_not_number",
     "The motion's root position at frame %1 is no number."},
    {MessageId::gltfSolvedFlags, "gltf_solved_flags",
     "The solved flags cover %1 frames and the motion has %2."},
    {MessageId::gltfNothingSolved, "gltf_nothing_solved",
     "No frame of the motion was solved: there is nothing to export."},
    {MessageId::gltfOutOfMemory, "gltf_out_of_memory",
     "There is not enough memory to export the motion as glTF."},
    {MessageId::gltfTimesTooLong, "gltf_times_too_long",
     "The motion is too long for glTF's times: frame %1 would fall at the same time as the frame "
     "before it."},
    {MessageId::gltfFileTooLarge, "gltf_file_too_large",
     "The motion is too long for one glTF file: it would take %1 MB, and a glTF binary file holds "
     "at most 4 GB."},
    {MessageId::gltfBodyUnusable, "gltf_body_unusable", "The body mesh cannot be exported: %1."},
    {MessageId::gltfBodyArrays, "gltf_body_arrays",
     "its vertex arrays differ in length or are empty"},
    {MessageId::gltfBodyPosition, "gltf_body_position", "a vertex's position is no number"},
    {MessageId::gltfBodyIndices, "gltf_body_indices", "its indices do not make whole triangles"},
    {MessageId::gltfBodyTriangleVertex, "gltf_body_triangle_vertex",
     "a triangle names a vertex it does not have"},
    {MessageId::gltfBodyPart, "gltf_body_part",
     "a part does not cover whole triangles of the mesh"},
    {MessageId::gltfBodyNoTriangle, "gltf_body_no_triangle", "no part has a triangle"},
    {MessageId::gltfBodyWeight, "gltf_body_weight",
     "a vertex has a weight that is negative or no number"},
    {MessageId::gltfBodyJoint, "gltf_body_joint",
     "a vertex is bound to a joint the skeleton does not have"},
    {MessageId::gltfBodyUnbound, "gltf_body_unbound", "a vertex is bound to no joint"},

    {MessageId::cannotWrite, "cannot_write", "Cannot write %1: %2"},
    {MessageId::writeToFolder, "write_to_folder", "it is a folder, not a file"},
    {MessageId::writeToSocket, "write_to_socket", "it is a socket, not a file"},
    {MessageId::writeTwice, "write_twice", "it is written twice, as %1 too"},
    {MessageId::writeOverInput, "write_over_input", "it is an input of this run"},

    {MessageId::systemNoSuchFile, "system_no_such_file", "No such file or directory"},
    {MessageId::systemPermissionDenied, "system_permission_denied", "Permission denied"},
    {MessageId::systemIsADirectory, "system_is_a_directory", "Is a directory"},
    {MessageId::systemNotADirectory, "system_not_a_directory", "Not a directory"},
    {MessageId::systemNoSpace, "system_no_space", "No space left on device"},
    {MessageId::systemReadOnly, "system_read_only", "Read-only file system"},
};

static_assert(std::size(kMessages) == kMessageIdCount, "every message id has its text");

constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < std::size(kMessages); ++i) {
        if (static_cast<std::size_t>(kMessages[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InIdOrder(), "the texts stand in the order of their ids");

const MessageText& Find(MessageId id) {
    const auto index = static_cast<std::size_t>(id);
    return kMessages[index < std::size(kMessages) ? index : 0];
}

}  // namespace

std::string_view MessageKey(MessageId id) {
    return Find(id).key;
}

std::string_view MessagePattern(MessageId id) {
    return Find(id).pattern;
}

}  // namespace kinovo
