#include "ui/message_translations.h"

#include <QtGlobal>
#include <array>

namespace kinovo {

namespace {

// The English of each entry is the core's pattern of its id word for word (a test holds them to
// each other); a change of wording there needs the same change here, and the translator's.
const MessageTranslation kTranslations[] = {
    // A result asked for its value although the operation gave none.
    {MessageId::noResult,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The operation gave no result.", "no_result")},

    // Built-in takes and take texts.
    {MessageId::takeNotAvailable,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Take %1 is not available.", "take_not_available")},
    {MessageId::loadBusy,
     QT_TRANSLATE_NOOP3("kinovo::Message", "A file is being loaded: wait for it, or cancel it.",
                        "load_busy")},
    {MessageId::loadCancelled,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The load was cancelled.", "load_cancelled")},
    {MessageId::takeNotFound,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The take could not be found or read.",
                        "take_not_found")},
    {MessageId::takeNoRecords,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The take holds no frame records: it is empty or not a take.",
                        "take_no_records")},
    {MessageId::takeTooFewFrames,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The take holds only %1 frames; at least %2 are needed.",
                        "take_too_few_frames")},
    {MessageId::takeMissingMarker,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The take has no columns for the marker \"%1\".",
                        "take_missing_marker")},
    {MessageId::takeTooLarge,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The take is too large to load.", "take_too_large")},
    {MessageId::takeNotFinite,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "A marker value in the %1-th row is not a finite number.",
                        "take_not_finite")},

    // Reading a file (the path comes quoted).
    {MessageId::fileMissing,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file %1 does not exist.", "file_missing")},
    {MessageId::fileDenied,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file %1 cannot be read: permission denied.",
                        "file_denied")},
    {MessageId::fileUnreadableBecause,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file %1 cannot be read: %2.",
                        "file_unreadable_because")},
    {MessageId::fileUnreadable,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file %1 cannot be read.", "file_unreadable")},
    {MessageId::fileTooLarge,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file %1 is too large to load.", "file_too_large")},
    {MessageId::fileIsFolder,
     QT_TRANSLATE_NOOP3("kinovo::Message", "%1 is a folder, not a file.", "file_is_folder")},
    {MessageId::markerDataTooLarge,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The marker data is too large to load.",
                        "marker_data_too_large")},

    // TRC files.
    {MessageId::trcNotTrc,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "Line 1 does not start with PathFileType: the file is not a TRC file.",
                        "trc_not_trc")},
    {MessageId::trcNoHeader,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The file ends before its header's keys and values (lines 2 and 3).",
                        "trc_no_header")},
    {MessageId::trcNoDataRate,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The header (lines 2 and 3) gives no frame rate: DataRate is missing.",
                        "trc_no_data_rate")},
    {MessageId::trcBadDataRate,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The header (lines 2 and 3) gives no frame rate: DataRate is %1.",
                        "trc_bad_data_rate")},
    {MessageId::trcUnknownUnit,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The unit %1 on line 3 is not one this program reads (mm, cm or m).",
                        "trc_unknown_unit")},
    {MessageId::trcNoNameLine,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file ends before line 4, which names the markers.",
                        "trc_no_name_line")},
    {MessageId::trcBadNameLine,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "Line 4 should name the markers after Frame# and Time; it starts %1.",
                        "trc_bad_name_line")},
    {MessageId::trcNoMarkers,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Lines 4 and 5 name no markers.", "trc_no_markers")},
    {MessageId::trcNoFrames,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file has no frames after its header (line %1).",
                        "trc_no_frames")},
    {MessageId::trcTooManyValues,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The file's %1 frames of %2 markers would need more values than its %3 bytes can hold.",
         "trc_too_many_values")},
    {MessageId::trcBadFrameNumber,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Line %1: the frame number %2 is not a number.",
                        "trc_bad_frame_number")},
    {MessageId::trcBadValue,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Line %1, column %2: %3 is not a number.",
                        "trc_bad_value")},

    // C3D files.
    {MessageId::c3dTooShort,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The file is %1 bytes long, too short for a C3D file (its header alone is %2 bytes).",
         "c3d_too_short")},
    {MessageId::c3dParametersInHeader,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The header points to block %1 for the parameter section; it must come after the header.",
         "c3d_parameters_in_header")},
    {MessageId::c3dParametersPastEnd,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The header points to block %1 for the parameter section, past the end of "
                        "the %2-byte file.",
                        "c3d_parameters_past_end")},
    {MessageId::c3dBadProcessor,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The parameter section names processor type %1, not Intel (84), DEC (85) "
                        "or SGI/MIPS (86): the file is not a C3D file or is damaged.",
                        "c3d_bad_processor")},
    {MessageId::c3dEmptyFrameRange,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The header's frame range (%1 to %2) is empty and no parameter gives the "
                        "number of frames.",
                        "c3d_empty_frame_range")},
    {MessageId::c3dNoPoints,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The file holds no 3-D points (POINT:USED is 0), only analog data.",
                        "c3d_no_points")},
    {MessageId::c3dNoFrames,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The file holds no frames.", "c3d_no_frames")},
    {MessageId::c3dDataInHeader,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The data section is said to start at block %1, inside the header or the "
                        "parameter section.",
                        "c3d_data_in_header")},
    {MessageId::c3dDataPastEnd,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The data section is said to start at block %1, past the end of the %2-byte file.",
         "c3d_data_past_end")},
    {MessageId::c3dCutShort,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The file declares %1 frames of %2 bytes from block %3, but only %4 bytes "
                        "follow there: it is cut short or its counts are wrong.",
                        "c3d_cut_short")},
    {MessageId::c3dUnknownUnit,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The point unit \"%1\" is not one this program reads (mm, cm or m).",
                        "c3d_unknown_unit")},

    // Marker mappings: the file, then its lines as "<name>, line <n>: <what is wrong>.".
    {MessageId::mappingNeither,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "\"%1\" is neither a built-in mapping nor a mapping file.",
                        "mapping_neither")},
    {MessageId::mappingNoBuiltIn,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "There is no built-in marker mapping named '%1'; the built-in mappings are %2.",
         "mapping_no_built_in")},
    {MessageId::mappingFileMissing,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The marker mapping file '%1' does not exist or is not a file.",
                        "mapping_file_missing")},
    {MessageId::mappingFileUnreadable,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The marker mapping file '%1' cannot be read.",
                        "mapping_file_unreadable")},
    {MessageId::mappingFileTooLarge,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The marker mapping file '%1' is larger than 1 MiB: it is not a marker mapping.",
         "mapping_file_too_large")},
    {MessageId::mappingEmpty,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The marker mapping gives no marker: it has no line of the form target = expression.",
         "mapping_empty")},
    {MessageId::mappingNamedEmpty,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "%1 gives no marker: it has no line of the form target = expression.",
                        "mapping_named_empty")},
    {MessageId::mappingNamedLine,
     QT_TRANSLATE_NOOP3("kinovo::Message", "%1, line %2: %3.", "mapping_named_line")},
    {MessageId::mappingLine, QT_TRANSLATE_NOOP3("kinovo::Message", "line %1: %2.", "mapping_line")},

    // What is wrong on a line of a marker mapping (the part after "line <n>: ").
    {MessageId::mappingExpectedTarget,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "expected a target name at the start of the line, found %1",
                        "mapping_expected_target")},
    {MessageId::mappingUnknownTarget,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "unknown target '%1': a target is a Kinovo marker name such as root or knee_left_in",
         "mapping_unknown_target")},
    {MessageId::mappingExpectedEquals,
     QT_TRANSLATE_NOOP3("kinovo::Message", "expected '=' after '%1', found %2",
                        "mapping_expected_equals")},
    {MessageId::mappingUnexpectedCharacter,
     QT_TRANSLATE_NOOP3("kinovo::Message", "unexpected character '%1'",
                        "mapping_unexpected_character")},
    {MessageId::mappingUnexpectedByte,
     QT_TRANSLATE_NOOP3("kinovo::Message", "unexpected byte 0x%1", "mapping_unexpected_byte")},
    {MessageId::mappingUnexpectedAfter,
     QT_TRANSLATE_NOOP3("kinovo::Message", "unexpected %1 after the expression",
                        "mapping_unexpected_after")},
    {MessageId::mappingQuoteNotClosed,
     QT_TRANSLATE_NOOP3("kinovo::Message", "a quoted label is not closed",
                        "mapping_quote_not_closed")},
    {MessageId::mappingEmptyQuote,
     QT_TRANSLATE_NOOP3("kinovo::Message", "an empty quoted label", "mapping_empty_quote")},
    {MessageId::mappingNumberOutOfRange,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the number %1 is out of range",
                        "mapping_number_out_of_range")},
    {MessageId::mappingMidEmpty,
     QT_TRANSLATE_NOOP3("kinovo::Message", "mid( needs at least one marker", "mapping_mid_empty")},
    {MessageId::mappingMidNumbers,
     QT_TRANSLATE_NOOP3("kinovo::Message", "mid( takes markers, not numbers",
                        "mapping_mid_numbers")},
    {MessageId::mappingMidSeparator,
     QT_TRANSLATE_NOOP3("kinovo::Message", "expected ',' or ')' in mid(, found %1",
                        "mapping_mid_separator")},
    {MessageId::mappingExpectedClose,
     QT_TRANSLATE_NOOP3("kinovo::Message", "expected ')', found %1", "mapping_expected_close")},
    {MessageId::mappingExpectedOperand,
     QT_TRANSLATE_NOOP3("kinovo::Message", "expected a marker label, a number, mid( or (, found %1",
                        "mapping_expected_operand")},
    {MessageId::mappingTooDeep,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the expression nests deeper than 32 levels",
                        "mapping_too_deep")},
    {MessageId::mappingDivideByMarker,
     QT_TRANSLATE_NOOP3("kinovo::Message", "cannot divide by a marker",
                        "mapping_divide_by_marker")},
    {MessageId::mappingDivisionByZero,
     QT_TRANSLATE_NOOP3("kinovo::Message", "division by zero", "mapping_division_by_zero")},
    {MessageId::mappingMarkersMultiplied,
     QT_TRANSLATE_NOOP3("kinovo::Message", "two markers cannot be multiplied",
                        "mapping_markers_multiplied")},
    {MessageId::mappingNumberAddedToMarker,
     QT_TRANSLATE_NOOP3("kinovo::Message", "a number cannot be added to a marker",
                        "mapping_number_added_to_marker")},
    {MessageId::mappingNumberNotMarker,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the expression is a number, not a marker",
                        "mapping_number_not_marker")},
    {MessageId::mappingWeightTooLarge,
     QT_TRANSLATE_NOOP3("kinovo::Message", "a weight is too large to compute",
                        "mapping_weight_too_large")},
    {MessageId::mappingWeightsSum,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the weights add up to %1, not 1",
                        "mapping_weights_sum")},
    {MessageId::mappingGivenTwice,
     QT_TRANSLATE_NOOP3("kinovo::Message", "'%1' is given twice (first on line %2)",
                        "mapping_given_twice")},
    {MessageId::mappingEndOfLine,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the end of the line", "mapping_end_of_line")},

    // The refined method: the markers it needs, the filter, the measurement.
    {MessageId::refinedLateralOnly,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The %1 %2 has only its lateral marker, and the limb never bends enough to "
                        "show its flexion axis.",
                        "refined_lateral_only")},
    {MessageId::refinedHipRegression,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The %1 hip moves too little to find its centre from the motion, and the regression needs "
         "the markers waist_side_left, waist_side_right, waist_back_left and waist_back_right.",
         "refined_hip_regression")},
    {MessageId::refinedNoAcromion,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The %1 shoulder needs its acromion marker (%2).",
                        "refined_no_acromion")},
    {MessageId::refinedMarkerMissing,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The %1 %2 marker is missing (%3).",
                        "refined_marker_missing")},
    {MessageId::refinedNoPelvis,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The pelvis cannot be followed: it needs waist_back_left and waist_back_right, "
         "waist_side_left and waist_side_right or waist_center, recorded together in some frames.",
         "refined_no_pelvis")},
    {MessageId::refinedNoThorax,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The thorax cannot be followed: it needs neck (C7), collar_left (the sternal notch) and "
         "chest_front with chest_back or chest, recorded together in some frames.",
         "refined_no_thorax")},
    {MessageId::refinedNotMeasured,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The segments could not be measured: no frame has every joint centre.",
                        "refined_not_measured")},
    {MessageId::lowPassNoFrameRate,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The take has no frame rate, so its markers cannot be filtered.",
                        "low_pass_no_frame_rate")},
    {MessageId::lowPassRefused,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The low-pass cut-off of %1 Hz is refused: at %2 frames per second it must "
                        "be above 0 and at most %3 Hz (0.45 x the frame rate).",
                        "low_pass_refused")},

    // The words the refined method's messages are made of.
    {MessageId::wordLeft, QT_TRANSLATE_NOOP3("kinovo::Message", "left", "word_left")},
    {MessageId::wordRight, QT_TRANSLATE_NOOP3("kinovo::Message", "right", "word_right")},
    {MessageId::wordKnee, QT_TRANSLATE_NOOP3("kinovo::Message", "knee", "word_knee")},
    {MessageId::wordAnkle, QT_TRANSLATE_NOOP3("kinovo::Message", "ankle", "word_ankle")},
    {MessageId::wordElbow, QT_TRANSLATE_NOOP3("kinovo::Message", "elbow", "word_elbow")},
    {MessageId::wordWrist, QT_TRANSLATE_NOOP3("kinovo::Message", "wrist", "word_wrist")},

    // The Conventional Gait Model's subject parameters.
    {MessageId::parameterNotAssignment,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "\"%1\" is not of the form NAME=VALUE (for example LKneeWidth=105).",
                        "parameter_not_assignment")},
    {MessageId::parameterNotNumber,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The value of %1, \"%2\", is not a number.",
                        "parameter_not_number")},
    {MessageId::parameterUnknown,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The model has no subject parameter named %1.",
                        "parameter_unknown")},

    // The body beside the skeleton, read when the viewer starts.
    {MessageId::bodyLandmarksUnreadable,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The body is left out: the landmark file \"%1\" cannot be read.",
                        "body_landmarks_unreadable")},
    {MessageId::bodyLandmarksIncomplete,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The body is left out: the landmark file \"%1\" does not hold the sixteen landmarks.",
         "body_landmarks_incomplete")},
    {MessageId::bodyMeshUnusable,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The body is left out: the body mesh \"%1\" cannot be read or used.",
                        "body_mesh_unusable")},

    // The scene view's own, told on standard error as well.
    {MessageId::pictureNotDrawn,
     QT_TRANSLATE_NOOP3("kinovo::Message", "A part of the picture could not be drawn: %1.",
                        "picture_not_drawn")},
    {MessageId::pictureNotCopied,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The picture could not be copied to the clipboard.",
                        "picture_not_copied")},

    // Joint angles and their export.
    {MessageId::anglesNoMotion,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "There is no motion to measure angles on: choose a take first.",
                        "angles_no_motion")},
    {MessageId::anglesNotSkeleton,
     QT_TRANSLATE_NOOP3(
         "kinovo::Message",
         "The motion is not one of the 24-joint skeleton: its joint angles cannot be measured.",
         "angles_not_skeleton")},

    // Video export.
    {MessageId::videoNoMotion,
     QT_TRANSLATE_NOOP3("kinovo::Message", "There is no motion to film: choose a take first.",
                        "video_no_motion")},
    {MessageId::videoFramesOutside,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The frames to film are outside the take (it has %1 frames).",
                        "video_frames_outside")},
    {MessageId::videoSizeOutOfRange,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The video size %1 x %2 is out of range (2 to %3 pixels a side).",
                        "video_size_out_of_range")},
    {MessageId::videoSizeOdd,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The video size %1 x %2 must be even on both sides.",
                        "video_size_odd")},
    {MessageId::videoFrameRate,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "The video frame rate must be above 0 and at most 1000 frames a second.",
                        "video_frame_rate")},
    {MessageId::videoGraphics,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The graphics for the video could not be set up: %1.",
                        "video_graphics")},
    {MessageId::videoFrameNotDrawn,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Frame %1 could not be drawn.",
                        "video_frame_not_drawn")},
    {MessageId::videoCancelled,
     QT_TRANSLATE_NOOP3("kinovo::Message", "The video export was cancelled.", "video_cancelled")},
    {MessageId::videoNoEncoder,
     QT_TRANSLATE_NOOP3("kinovo::Message",
                        "This system's FFmpeg has no H.264 encoder: no video can be made.",
                        "video_no_encoder")},
    {MessageId::videoCannotWrite,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Cannot write the video \"%1\": %2",
                        "video_cannot_write")},

    // Why a video cannot be written (FFmpeg's own reason, in parentheses, stays as it says it).
    {MessageId::videoEncoderRefused,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the encoder refused a picture (%1)",
                        "video_encoder_refused")},
    {MessageId::videoEncoderFailed,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the encoder failed (%1)", "video_encoder_failed")},
    {MessageId::videoNoMp4Writer,
     QT_TRANSLATE_NOOP3("kinovo::Message", "no MP4 writer (%1)", "video_no_mp4_writer")},
    {MessageId::videoEncoderNotStarted,
     QT_TRANSLATE_NOOP3("kinovo::Message", "the H.264 encoder could not start (%1)",
                        "video_encoder_not_started")},
    {MessageId::videoNoConversion,
     QT_TRANSLATE_NOOP3("kinovo::Message", "no conversion to YUV 4:2:0", "video_no_conversion")},
    {MessageId::videoNoPicture,
     QT_TRANSLATE_NOOP3("kinovo::Message", "no picture, or the video is already finished",
                        "video_no_picture")},
    {MessageId::videoOutOfMemory,
     QT_TRANSLATE_NOOP3("kinovo::Message", "out of memory", "video_out_of_memory")},

    // Writing a file (a motion, the joint angles).
    {MessageId::cannotWrite,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Cannot write %1: %2", "cannot_write")},

    // The system's reasons most often met when a file cannot be read or written.
    {MessageId::systemNoSuchFile,
     QT_TRANSLATE_NOOP3("kinovo::Message", "No such file or directory", "system_no_such_file")},
    {MessageId::systemPermissionDenied,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Permission denied", "system_permission_denied")},
    {MessageId::systemIsADirectory,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Is a directory", "system_is_a_directory")},
    {MessageId::systemNotADirectory,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Not a directory", "system_not_a_directory")},
    {MessageId::systemNoSpace,
     QT_TRANSLATE_NOOP3("kinovo::Message", "No space left on device", "system_no_space")},
    {MessageId::systemReadOnly,
     QT_TRANSLATE_NOOP3("kinovo::Message", "Read-only file system", "system_read_only")},
};

const MessageId kKeptInEnglish[] = {MessageId::plainText, MessageId::takeShortRecord};

// The entries indexed by id, made once.
std::array<const MessageTranslation*, kMessageIdCount> Index() {
    std::array<const MessageTranslation*, kMessageIdCount> index{};
    for (const MessageTranslation& entry : kTranslations) {
        index[static_cast<std::size_t>(entry.id)] = &entry;
    }
    return index;
}

}  // namespace

std::span<const MessageTranslation> MessageTranslations() {
    return kTranslations;
}

std::span<const MessageId> MessagesKeptInEnglish() {
    return kKeptInEnglish;
}

const MessageTranslation* FindMessageTranslation(MessageId id) {
    static const std::array<const MessageTranslation*, kMessageIdCount> index = Index();
    const auto at = static_cast<std::size_t>(id);
    return at < index.size() ? index[at] : nullptr;
}

}  // namespace kinovo
