<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>kinovo::BackgroundLoad</name>
    <message>
        <source>Loading the file...</source>
        <translation>Loading the file...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kinovo::CAboutDlg</name>
    <message>
        <source>バージョン情報 Kinovo</source>
        <translation>About Kinovo</translation>
    </message>
    <message>
        <source>Free software under the MIT License: use, copy, change and share it, keeping the copyright notice.</source>
        <translation>Free software under the MIT License: use, copy, change and share it, keeping the copyright notice.</translation>
    </message>
    <message>
        <source>Runs on %1.</source>
        <translation>Runs on %1.</translation>
    </message>
</context>
<context>
    <name>kinovo::CAnalysisCommands</name>
    <message>
        <source>There is no motion to export: choose a take first.</source>
        <translation>There is no motion to export: choose a take first.</translation>
    </message>
    <message>
        <source>Plots</source>
        <translation>Plots</translation>
    </message>
    <message>
        <source>Export joint angles (CSV)...</source>
        <translation>Export joint angles (CSV)...</translation>
    </message>
    <message>
        <source>Export video...</source>
        <translation>Export video...</translation>
    </message>
    <message>
        <source>CSV table (*.csv);;All files (*)</source>
        <translation>CSV table (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Exporting the video...</source>
        <translation>Exporting the video...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Export video</translation>
    </message>
    <message>
        <source>Exporting the video: frame %1 of %2</source>
        <translation>Exporting the video: frame %1 of %2</translation>
    </message>
    <message>
        <source>Export glTF...</source>
        <translation>Export glTF...</translation>
    </message>
    <message>
        <source>glTF scene (*.glb);;All files (*)</source>
        <translation>glTF scene (*.glb);;All files (*)</translation>
    </message>
</context>
<context>
    <name>kinovo::CAssignMarkersDialog</name>
    <message>
        <source>Assign markers</source>
        <translation>Assign markers</translation>
    </message>
    <message>
        <source>Choose the file&apos;s label of each landmark your marker set has; the lists start from the labels Kinovo recognised. A click on a marker in the view chooses it for the list that has the focus, whose marker is ringed in the view.</source>
        <translation>Choose the file&apos;s label of each landmark your marker set has; the lists start from the labels Kinovo recognised. A click on a marker in the view chooses it for the list that has the focus, whose marker is ringed in the view.</translation>
    </message>
    <message>
        <source>The mapping is saved as %1.</source>
        <translation>The mapping is saved as %1.</translation>
    </message>
    <message>
        <source>Each label with where it is first seen: x, y (up) and z in centimetres, and the frame.</source>
        <translation>Each label with where it is first seen: x, y (up) and z in centimetres, and the frame.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1   (%2, %3, %4 in frame %5)</source>
        <translation>%1   (%2, %3, %4 in frame %5)</translation>
    </message>
    <message>
        <source>%1   (never seen)</source>
        <translation>%1   (never seen)</translation>
    </message>
    <message>
        <source>Choose a landmark&apos;s list first, then click its marker in the view.</source>
        <translation>Choose a landmark&apos;s list first, then click its marker in the view.</translation>
    </message>
    <message>
        <source>No marker there: click on a marker&apos;s sphere.</source>
        <translation>No marker there: click on a marker&apos;s sphere.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The landmarks chosen cover no body part yet: every part hangs from the pelvis.</source>
        <translation>The landmarks chosen cover no body part yet: every part hangs from the pelvis.</translation>
    </message>
    <message>
        <source>The landmarks chosen cover: %1.</source>
        <translation>The landmarks chosen cover: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Choose a label for at least one landmark: the mapping would give no marker.</source>
        <translation>Choose a label for at least one landmark: the mapping would give no marker.</translation>
    </message>
    <message>
        <source>A mapping of another file is saved as %1. Replace it?</source>
        <translation>A mapping of another file is saved as %1. Replace it?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Save beside it</source>
        <translation>Save beside it</translation>
    </message>
</context>
<context>
    <name>kinovo::CCaptureMenu</name>
    <message>
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Marker set</source>
        <translation>Marker set</translation>
    </message>
    <message>
        <source>Chosen by the labels</source>
        <translation>Chosen by the labels</translation>
    </message>
    <message>
        <source>From a mapping file...</source>
        <translation>From a mapping file...</translation>
    </message>
    <message>
        <source>Fill gaps up to...</source>
        <translation>Fill gaps up to...</translation>
    </message>
    <message>
        <source>From a mapping file: %1</source>
        <translation>From a mapping file: %1</translation>
    </message>
    <message>
        <source>Mappings (*.txt);;All files (*)</source>
        <translation>Mappings (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Fill gaps</source>
        <translation>Fill gaps</translation>
    </message>
    <message>
        <source>Gaps in a marker up to this long (seconds) are filled:</source>
        <translation>Gaps in a marker up to this long (seconds) are filled:</translation>
    </message>
    <message>
        <source>Assign markers...</source>
        <translation>Assign markers...</translation>
    </message>
    <message>
        <source>Assigned by hand: %1</source>
        <translation>Assigned by hand: %1</translation>
    </message>
</context>
<context>
    <name>kinovo::CEventTicks</name>
    <message>
        <source>, %1 s</source>
        <translation>, %1 s</translation>
    </message>
    <message>
        <source> (detected from the force plates)</source>
        <translation> (detected from the force plates)</translation>
    </message>
</context>
<context>
    <name>kinovo::CKeysHelpDlg</name>
    <message>
        <source>Keys and mouse</source>
        <translation>Keys and mouse</translation>
    </message>
    <message>
        <source>Mouse and keys</source>
        <translation>Mouse and keys</translation>
    </message>
    <message>
        <source>View switches</source>
        <translation>View switches</translation>
    </message>
    <message>
        <source>The player bar: Play and Stop, the frame slider and field, the step (frames per playback tick), one frame back or forward, the speed and Loop. Hold the mouse over a control to see what it does.</source>
        <translation>The player bar: Play and Stop, the frame slider and field, the step (frames per playback tick), one frame back or forward, the speed and Loop. Hold the mouse over a control to see what it does.</translation>
    </message>
    <message>
        <source>Shift + left drag</source>
        <translation>Shift + left drag</translation>
    </message>
    <message>
        <source>Orbit around the target</source>
        <translation>Orbit around the target</translation>
    </message>
    <message>
        <source>Shift + right drag</source>
        <translation>Shift + right drag</translation>
    </message>
    <message>
        <source>Pan: move the eye and the target together</source>
        <translation>Pan: move the eye and the target together</translation>
    </message>
    <message>
        <source>Shift + middle drag</source>
        <translation>Shift + middle drag</translation>
    </message>
    <message>
        <source>Zoom: drag up to move away</source>
        <translation>Zoom: drag up to move away</translation>
    </message>
    <message>
        <source>Wheel</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>Move the eye 1 m per notch toward or away from the target</source>
        <translation>Move the eye 1 m per notch toward or away from the target</translation>
    </message>
    <message>
        <source>0 to 9</source>
        <translation>0 to 9</translation>
    </message>
    <message>
        <source>Ctrl + 0 to 9</source>
        <translation>Ctrl + 0 to 9</translation>
    </message>
    <message>
        <source>Store the current viewpoint under that digit</source>
        <translation>Store the current viewpoint under that digit</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Frame the subject: the whole body in view</source>
        <translation>Frame the subject: the whole body in view</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Play or stop</source>
        <translation>Play or stop</translation>
    </message>
    <message>
        <source>Left and Right arrows</source>
        <translation>Left and Right arrows</translation>
    </message>
    <message>
        <source>One frame back or forward</source>
        <translation>One frame back or forward</translation>
    </message>
    <message>
        <source>Ctrl + O</source>
        <translation>Ctrl + O</translation>
    </message>
    <message>
        <source>Open a take, C3D or TRC file</source>
        <translation>Open a take, C3D or TRC file</translation>
    </message>
    <message>
        <source>Ctrl + S</source>
        <translation>Ctrl + S</translation>
    </message>
    <message>
        <source>Save the motion as BVH</source>
        <translation>Save the motion as BVH</translation>
    </message>
    <message>
        <source>Ctrl + C</source>
        <translation>Ctrl + C</translation>
    </message>
    <message>
        <source>Copy the picture to the clipboard</source>
        <translation>Copy the picture to the clipboard</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>This page</translation>
    </message>
    <message>
        <source>Glide to one of ten viewpoints (the main keyboard&apos;s digits, not the keypad)</source>
        <translation>Glide to one of ten viewpoints (the main keyboard&apos;s digits, not the keypad)</translation>
    </message>
</context>
<context>
    <name>kinovo::CMainFrame</name>
    <message>
        <source>レディ</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>プログラム情報、バージョン、著作権を表示します。</source>
        <translation>Show the program&apos;s information, version and copyright.</translation>
    </message>
    <message>
        <source>アプリケーションを終了し、ファイルの保存を指示\終了</source>
        <translation>Quit the application, prompting to save files</translation>
    </message>
    <message>
        <source>ステータス バーの 表示/非表示</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>選択範囲をコピーしてクリップボードに保存</source>
        <translation>Copy the picture to the clipboard</translation>
    </message>
    <message>
        <source>The markers as spheres</source>
        <translation>The markers as spheres</translation>
    </message>
    <message>
        <source>The bones and their shadows</source>
        <translation>The bones and their shadows</translation>
    </message>
    <message>
        <source>The body, skinned over the skeleton</source>
        <translation>The body, skinned over the skeleton</translation>
    </message>
    <message>
        <source>The status bar</source>
        <translation>The status bar</translation>
    </message>
    <message>
        <source>The player bar</source>
        <translation>The player bar</translation>
    </message>
    <message>
        <source>A take text&apos;s markers beyond the ones it is solved from</source>
        <translation>A take text&apos;s markers beyond the ones it is solved from</translation>
    </message>
    <message>
        <source>Each marker&apos;s name beside it</source>
        <translation>Each marker&apos;s name beside it</translation>
    </message>
    <message>
        <source>The frames drawn per second, top left</source>
        <translation>The frames drawn per second, top left</translation>
    </message>
    <message>
        <source>Each built-in take&apos;s number beside its stroke</source>
        <translation>Each built-in take&apos;s number beside its stroke</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>BVH 形式で保存(&amp;S)...</source>
        <translation>&amp;Save as BVH...</translation>
    </message>
    <message>
        <source>アプリケーションの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>マーカー(&amp;M)</source>
        <translation>&amp;Markers</translation>
    </message>
    <message>
        <source>スケルトン(&amp;B)</source>
        <translation>Skeleton (&amp;Bones)</translation>
    </message>
    <message>
        <source>スキン(&amp;G)</source>
        <translation>Skin (&amp;Geometry)</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>プレーヤーバー(&amp;P)</source>
        <translation>&amp;Player Bar</translation>
    </message>
    <message>
        <source>All markers</source>
        <translation>All markers</translation>
    </message>
    <message>
        <source>Marker labels</source>
        <translation>Marker labels</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報 Kinovo(&amp;A)...</source>
        <translation>&amp;About Kinovo...</translation>
    </message>
    <message>
        <source>Keys and mouse</source>
        <translation>Keys and mouse</translation>
    </message>
    <message>
        <source>The plots of the joint angles and speeds</source>
        <translation>The plots of the joint angles and speeds</translation>
    </message>
    <message>
        <source>Take numbers in the File menu</source>
        <translation>Take numbers in the File menu</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>The language changes when Kinovo starts again.</source>
        <translation>The language changes when Kinovo starts again.</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Markers only, no skeleton or body: %1</source>
        <translation>Markers only, no skeleton or body: %1</translation>
    </message>
    <message>
        <source>Markers only, no skeleton or body: the %1 mapping gives no %2.</source>
        <translation>Markers only, no skeleton or body: the %1 mapping gives no %2.</translation>
    </message>
    <message>
        <source>As the file says</source>
        <translation>As the file says</translation>
    </message>
    <message>
        <source>Up axis:</source>
        <translation>Up axis:</translation>
    </message>
    <message>
        <source>BVH motion (*.bvh);;All files (*)</source>
        <translation>BVH motion (*.bvh);;All files (*)</translation>
    </message>
    <message>
        <source>There is no motion to save: choose a take first.</source>
        <translation>There is no motion to save: choose a take first.</translation>
    </message>
    <message>
        <source>Each take loaded is framed; off, the camera stays where it is</source>
        <translation>Each take loaded is framed; off, the camera stays where it is</translation>
    </message>
    <message>
        <source>During playback the camera follows the pelvis, keeping its distance</source>
        <translation>During playback the camera follows the pelvis, keeping its distance</translation>
    </message>
    <message>
        <source>A metre grid on the floor and the room&apos;s axes</source>
        <translation>A metre grid on the floor and the room&apos;s axes</translation>
    </message>
    <message>
        <source>The whole body in view: the camera aims at it and backs off</source>
        <translation>The whole body in view: the camera aims at it and backs off</translation>
    </message>
    <message>
        <source>Frame on load</source>
        <translation>Frame on load</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>Floor grid</source>
        <translation>Floor grid</translation>
    </message>
    <message>
        <source>Sharp picture</source>
        <translation>Sharp picture</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Each force plate&apos;s outline and its force as an arrow from the centre of pressure</source>
        <translation>Each force plate&apos;s outline and its force as an arrow from the centre of pressure</translation>
    </message>
    <message>
        <source>Force plates</source>
        <translation>Force plates</translation>
    </message>
    <message>
        <source>Force scale...</source>
        <translation>Force scale...</translation>
    </message>
    <message>
        <source>The force arrows&apos; length: millimetres per newton</source>
        <translation>The force arrows&apos; length: millimetres per newton</translation>
    </message>
    <message>
        <source>Solved by the %1 method of the %2 marker set: %3.</source>
        <translation>Solved by the %1 method of the %2 marker set: %3.</translation>
    </message>
    <message>
        <source>Capture files (%1)</source>
        <translation>Capture files (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Markers assigned by hand, from %1.</source>
        <translation>Markers assigned by hand, from %1.</translation>
    </message>
    <message>
        <source>The markers assigned by hand could not be used, the labels chose: %1</source>
        <translation>The markers assigned by hand could not be used, the labels chose: %1</translation>
    </message>
    <message>
        <source>The picture drawn at the window&apos;s own size; off, 640 x 480 stretched (on at first for capture files)</source>
        <translation>The picture drawn at the window&apos;s own size; off, 640 x 480 stretched (on at first for capture files)</translation>
    </message>
    <message>
        <source>A file&apos;s model points (segment origins and axes, joint centres) beside its markers</source>
        <translation>A file&apos;s model points (segment origins and axes, joint centres) beside its markers</translation>
    </message>
    <message>
        <source>The digit keys&apos; viewpoints aimed at the subject from the distance that frames it; off, fixed viewpoints (on at first for capture files)</source>
        <translation>The digit keys&apos; viewpoints aimed at the subject from the distance that frames it; off, fixed viewpoints (on at first for capture files)</translation>
    </message>
    <message>
        <source>The floor grid and the shadows at the take&apos;s lowest foot (on by itself for capture files whose feet never come within 5 cm of their floor)</source>
        <translation>The floor grid and the shadows at the take&apos;s lowest foot (on by itself for capture files whose feet never come within 5 cm of their floor)</translation>
    </message>
    <message>
        <source>Plain drags orbit, pan and zoom as Shift-drags do</source>
        <translation>Plain drags orbit, pan and zoom as Shift-drags do</translation>
    </message>
    <message>
        <source>Model points</source>
        <translation>Model points</translation>
    </message>
    <message>
        <source>Presets around the subject</source>
        <translation>Presets around the subject</translation>
    </message>
    <message>
        <source>Floor at the feet</source>
        <translation>Floor at the feet</translation>
    </message>
    <message>
        <source>Drag without Shift</source>
        <translation>Drag without Shift</translation>
    </message>
    <message>
        <source>not solved</source>
        <translation>not solved</translation>
    </message>
    <message>
        <source>%1 samples filled; %2 frames unsolved (a frame without a solved joint shows its markers only).</source>
        <translation>%1 samples filled; %2 frames unsolved (a frame without a solved joint shows its markers only).</translation>
    </message>
    <message>
        <source>Centimetres</source>
        <translation>Centimetres</translation>
    </message>
    <message>
        <source>Metres (as animation tools import)</source>
        <translation>Metres (as animation tools import)</translation>
    </message>
    <message>
        <source>Units:</source>
        <translation>Units:</translation>
    </message>
</context>
<context>
    <name>kinovo::CPlayerBar</name>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Play (Space)</source>
        <translation>Play (Space)</translation>
    </message>
    <message>
        <source>Stop (Space)</source>
        <translation>Stop (Space)</translation>
    </message>
    <message>
        <source>The frame shown: drag to choose one</source>
        <translation>The frame shown: drag to choose one</translation>
    </message>
    <message>
        <source>The frame shown: type a frame number</source>
        <translation>The frame shown: type a frame number</translation>
    </message>
    <message>
        <source>The previous or the next frame</source>
        <translation>The previous or the next frame</translation>
    </message>
    <message>
        <source>Frames each playback tick advances (100 ticks a second at 1x)</source>
        <translation>Frames each playback tick advances (100 ticks a second at 1x)</translation>
    </message>
    <message>
        <source>A smaller or a larger step</source>
        <translation>A smaller or a larger step</translation>
    </message>
    <message>
        <source>One frame back (Left arrow)</source>
        <translation>One frame back (Left arrow)</translation>
    </message>
    <message>
        <source>One frame forward (Right arrow)</source>
        <translation>One frame forward (Right arrow)</translation>
    </message>
    <message>
        <source>Playback speed, 0.1x to 4x; at 1x the take plays at its own frame rate</source>
        <translation>Playback speed, 0.1x to 4x; at 1x the take plays at its own frame rate</translation>
    </message>
    <message>
        <source>Start again at the first frame after the last; off: stop at the last</source>
        <translation>Start again at the first frame after the last; off: stop at the last</translation>
    </message>
</context>
<context>
    <name>kinovo::CPlotChartView</name>
    <message>
        <source>Time (s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>Gait cycle (%)</source>
        <translation>Gait cycle (%)</translation>
    </message>
</context>
<context>
    <name>kinovo::CPlotsPane</name>
    <message>
        <source>Angles</source>
        <translation>Angles</translation>
    </message>
    <message>
        <source>Gait model (CGM)</source>
        <translation>Gait model (CGM)</translation>
    </message>
    <message>
        <source>Marker position</source>
        <translation>Marker position</translation>
    </message>
    <message>
        <source>Joint speed</source>
        <translation>Joint speed</translation>
    </message>
    <message>
        <source>Whole take</source>
        <translation>Whole take</translation>
    </message>
    <message>
        <source>Angle (deg)</source>
        <translation>Angle (deg)</translation>
    </message>
    <message>
        <source>Position (cm)</source>
        <translation>Position (cm)</translation>
    </message>
    <message>
        <source>Speed (cm/s)</source>
        <translation>Speed (cm/s)</translation>
    </message>
    <message>
        <source> speed</source>
        <translation> speed</translation>
    </message>
    <message>
        <source>Analog channel</source>
        <translation>Analog channel</translation>
    </message>
    <message>
        <source>Plate force</source>
        <translation>Plate force</translation>
    </message>
    <message>
        <source>Gait cycle</source>
        <translation>Gait cycle</translation>
    </message>
    <message>
        <source>The angles over each gait cycle, 0 to 100 % from a foot&apos;s strike to its next</source>
        <translation>The angles over each gait cycle, 0 to 100 % from a foot&apos;s strike to its next</translation>
    </message>
    <message>
        <source>Force plate %1</source>
        <translation>Force plate %1</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Value (%1)</source>
        <translation>Value (%1)</translation>
    </message>
    <message>
        <source>Force (N)</source>
        <translation>Force (N)</translation>
    </message>
    <message>
        <source>Plate %1 %2</source>
        <translation>Plate %1 %2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2, %n cycles</source>
        <translation>
            <numerusform>%1: %2, %n cycle</numerusform>
            <numerusform>%1: %2, %n cycles</numerusform>
        </translation>
    </message>
    <message>
        <source>No gait cycle: no foot strikes twice in the take&apos;s events or on its plates.</source>
        <translation>No gait cycle: no foot strikes twice in the take&apos;s events or on its plates.</translation>
    </message>
    <message>
        <source>%1 (detected)</source>
        <translation>%1 (detected)</translation>
    </message>
    <message>
        <source>Left foot off: %1 %</source>
        <translation>Left foot off: %1 %</translation>
    </message>
    <message>
        <source>Right foot off: %1 %</source>
        <translation>Right foot off: %1 %</translation>
    </message>
</context>
<context>
    <name>kinovo::CReconstructionMenu</name>
    <message>
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Refined</source>
        <translation>Refined</translation>
    </message>
    <message>
        <source>Gait model (CGM)</source>
        <translation>Gait model (CGM)</translation>
    </message>
    <message>
        <source>Reconstruction</source>
        <translation>Reconstruction</translation>
    </message>
    <message>
        <source>Automatic (by the marker set)</source>
        <translation>Automatic (by the marker set)</translation>
    </message>
    <message>
        <source>Residual report...</source>
        <translation>Residual report...</translation>
    </message>
    <message>
        <source>Residual report</source>
        <translation>Residual report</translation>
    </message>
    <message>
        <source>There is no residual report: the take on show was not solved by the refined method.</source>
        <translation>There is no residual report: the take on show was not solved by the refined method.</translation>
    </message>
</context>
<context>
    <name>kinovo::CSceneView</name>
    <message>
        <source>Force scale</source>
        <translation>Force scale</translation>
    </message>
    <message>
        <source>Millimetres of arrow per newton:</source>
        <translation>Millimetres of arrow per newton:</translation>
    </message>
    <message>
        <source>Hold Shift and drag to orbit (right button: pan, middle: zoom)</source>
        <translation>Hold Shift and drag to orbit (right button: pan, middle: zoom)</translation>
    </message>
</context>
<context>
    <name>kinovo::CVideoExportDialog</name>
    <message>
        <source>Export video</source>
        <translation>Export video</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source> frames/s</source>
        <translation> frames/s</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>MP4 video (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
</context>
<context>
    <name>kinovo::CaptureFormat</name>
    <message>
        <source>C3D files</source>
        <translation>C3D files</translation>
    </message>
    <message>
        <source>TRC files</source>
        <translation>TRC files</translation>
    </message>
    <message>
        <source>Take texts</source>
        <translation>Take texts</translation>
    </message>
</context>
<context>
    <name>kinovo::ExportPaths</name>
    <message>
        <source>Saved %1: %2 frames</source>
        <translation>Saved %1: %2 frames</translation>
    </message>
</context>
<context>
    <name>kinovo::Landmark</name>
    <message>
        <source>anterior superior iliac spine</source>
        <comment>asis</comment>
        <translation>anterior superior iliac spine</translation>
    </message>
    <message>
        <source>posterior superior iliac spine</source>
        <comment>psis</comment>
        <translation>posterior superior iliac spine</translation>
    </message>
    <message>
        <source>sacrum, midway between the PSIS</source>
        <comment>sacrum</comment>
        <translation>sacrum, midway between the PSIS</translation>
    </message>
    <message>
        <source>top of the iliac crest</source>
        <comment>iliac_crest</comment>
        <translation>top of the iliac crest</translation>
    </message>
    <message>
        <source>ischial tuberosity</source>
        <comment>ischial_tuberosity</comment>
        <translation>ischial tuberosity</translation>
    </message>
    <message>
        <source>front of the pelvis midway between the anterior spines</source>
        <comment>pelvis_front</comment>
        <translation>front of the pelvis midway between the anterior spines</translation>
    </message>
    <message>
        <source>marker on a wand over the sacrum</source>
        <comment>sacral_wand</comment>
        <translation>marker on a wand over the sacrum</translation>
    </message>
    <message>
        <source>numbered marker on the pelvis</source>
        <comment>pelvis_marker</comment>
        <translation>numbered marker on the pelvis</translation>
    </message>
    <message>
        <source>centre of the pelvis, above the hip joint centres</source>
        <comment>pelvis_centre</comment>
        <translation>centre of the pelvis, above the hip joint centres</translation>
    </message>
    <message>
        <source>midpoint of the hip joint centres (a pelvis segment origin)</source>
        <comment>hips_midpoint</comment>
        <translation>midpoint of the hip joint centres (a pelvis segment origin)</translation>
    </message>
    <message>
        <source>spinous process of the 7th cervical vertebra</source>
        <comment>c7</comment>
        <translation>spinous process of the 7th cervical vertebra</translation>
    </message>
    <message>
        <source>spinous process of the 2nd thoracic vertebra</source>
        <comment>t2</comment>
        <translation>spinous process of the 2nd thoracic vertebra</translation>
    </message>
    <message>
        <source>spinous process of the 4th thoracic vertebra</source>
        <comment>t4</comment>
        <translation>spinous process of the 4th thoracic vertebra</translation>
    </message>
    <message>
        <source>spinous process of the 8th thoracic vertebra</source>
        <comment>t8</comment>
        <translation>spinous process of the 8th thoracic vertebra</translation>
    </message>
    <message>
        <source>spinous process of the 10th thoracic vertebra</source>
        <comment>t10</comment>
        <translation>spinous process of the 10th thoracic vertebra</translation>
    </message>
    <message>
        <source>spinous process of the 12th thoracic vertebra</source>
        <comment>t12</comment>
        <translation>spinous process of the 12th thoracic vertebra</translation>
    </message>
    <message>
        <source>spinous process of the 3rd lumbar vertebra</source>
        <comment>l3</comment>
        <translation>spinous process of the 3rd lumbar vertebra</translation>
    </message>
    <message>
        <source>spinous process of the 5th lumbar vertebra</source>
        <comment>l5</comment>
        <translation>spinous process of the 5th lumbar vertebra</translation>
    </message>
    <message>
        <source>jugular notch, where the clavicles meet the sternum</source>
        <comment>sternal_notch</comment>
        <translation>jugular notch, where the clavicles meet the sternum</translation>
    </message>
    <message>
        <source>body of the sternum</source>
        <comment>sternum</comment>
        <translation>body of the sternum</translation>
    </message>
    <message>
        <source>xiphoid process, the sternum&apos;s lower end</source>
        <comment>xiphoid</comment>
        <translation>xiphoid process, the sternum&apos;s lower end</translation>
    </message>
    <message>
        <source>marker anywhere on the scapula</source>
        <comment>scapula</comment>
        <translation>marker anywhere on the scapula</translation>
    </message>
    <message>
        <source>inferior angle of the scapula</source>
        <comment>scapula_inferior_angle</comment>
        <translation>inferior angle of the scapula</translation>
    </message>
    <message>
        <source>root of the spine of the scapula</source>
        <comment>scapula_spine_root</comment>
        <translation>root of the spine of the scapula</translation>
    </message>
    <message>
        <source>acromial angle of the scapula</source>
        <comment>acromial_angle</comment>
        <translation>acromial angle of the scapula</translation>
    </message>
    <message>
        <source>back, below the shoulder blade</source>
        <comment>back_side</comment>
        <translation>back, below the shoulder blade</translation>
    </message>
    <message>
        <source>numbered marker on the thorax</source>
        <comment>thorax_marker</comment>
        <translation>numbered marker on the thorax</translation>
    </message>
    <message>
        <source>side of the neck</source>
        <comment>neck_side</comment>
        <translation>side of the neck</translation>
    </message>
    <message>
        <source>base of the neck, between C7 and the jugular notch (a neck joint)</source>
        <comment>neck_base</comment>
        <translation>base of the neck, between C7 and the jugular notch (a neck joint)</translation>
    </message>
    <message>
        <source>inner end of the shoulder girdle at the base of the neck, one point per side</source>
        <comment>collar</comment>
        <translation>inner end of the shoulder girdle at the base of the neck, one point per side</translation>
    </message>
    <message>
        <source>a point inside the lower thorax</source>
        <comment>thorax_centre</comment>
        <translation>a point inside the lower thorax</translation>
    </message>
    <message>
        <source>lower spine joint</source>
        <comment>spine_low</comment>
        <translation>lower spine joint</translation>
    </message>
    <message>
        <source>middle spine joint</source>
        <comment>spine_middle</comment>
        <translation>middle spine joint</translation>
    </message>
    <message>
        <source>upper spine joint (chest)</source>
        <comment>spine_upper</comment>
        <translation>upper spine joint (chest)</translation>
    </message>
    <message>
        <source>lower lumbar spine segment origin</source>
        <comment>lumbar_low</comment>
        <translation>lower lumbar spine segment origin</translation>
    </message>
    <message>
        <source>upper lumbar spine segment origin</source>
        <comment>lumbar_upper</comment>
        <translation>upper lumbar spine segment origin</translation>
    </message>
    <message>
        <source>lower thoracic spine segment origin</source>
        <comment>thoracic_low</comment>
        <translation>lower thoracic spine segment origin</translation>
    </message>
    <message>
        <source>upper thoracic spine segment origin</source>
        <comment>thoracic_upper</comment>
        <translation>upper thoracic spine segment origin</translation>
    </message>
    <message>
        <source>top of the head (vertex)</source>
        <comment>head_top</comment>
        <translation>top of the head (vertex)</translation>
    </message>
    <message>
        <source>middle of the forehead</source>
        <comment>forehead</comment>
        <translation>middle of the forehead</translation>
    </message>
    <message>
        <source>back of the head</source>
        <comment>back_of_head</comment>
        <translation>back of the head</translation>
    </message>
    <message>
        <source>chin</source>
        <comment>chin</comment>
        <translation>chin</translation>
    </message>
    <message>
        <source>temple</source>
        <comment>temple</comment>
        <translation>temple</translation>
    </message>
    <message>
        <source>ear</source>
        <comment>ear</comment>
        <translation>ear</translation>
    </message>
    <message>
        <source>front of a head band, over the temple</source>
        <comment>front_head</comment>
        <translation>front of a head band, over the temple</translation>
    </message>
    <message>
        <source>back of a head band</source>
        <comment>back_head</comment>
        <translation>back of a head band</translation>
    </message>
    <message>
        <source>one side of the head above the ear</source>
        <comment>head_side</comment>
        <translation>one side of the head above the ear</translation>
    </message>
    <message>
        <source>numbered marker on the head</source>
        <comment>head_marker</comment>
        <translation>numbered marker on the head</translation>
    </message>
    <message>
        <source>centre of the head (a head segment origin)</source>
        <comment>head_centre</comment>
        <translation>centre of the head (a head segment origin)</translation>
    </message>
    <message>
        <source>head joint at the top of the neck</source>
        <comment>head_joint</comment>
        <translation>head joint at the top of the neck</translation>
    </message>
    <message>
        <source>acromion, at the acromioclavicular joint</source>
        <comment>acromion</comment>
        <translation>acromion, at the acromioclavicular joint</translation>
    </message>
    <message>
        <source>front of the deltoid</source>
        <comment>anterior_deltoid</comment>
        <translation>front of the deltoid</translation>
    </message>
    <message>
        <source>back of the deltoid</source>
        <comment>posterior_deltoid</comment>
        <translation>back of the deltoid</translation>
    </message>
    <message>
        <source>numbered marker on the shoulder</source>
        <comment>shoulder_marker</comment>
        <translation>numbered marker on the shoulder</translation>
    </message>
    <message>
        <source>inner joint of the clavicle (a shoulder girdle segment origin)</source>
        <comment>clavicle_joint</comment>
        <translation>inner joint of the clavicle (a shoulder girdle segment origin)</translation>
    </message>
    <message>
        <source>shoulder (glenohumeral) joint centre</source>
        <comment>shoulder_centre</comment>
        <translation>shoulder (glenohumeral) joint centre</translation>
    </message>
    <message>
        <source>marker on the upper arm</source>
        <comment>upper_arm_marker</comment>
        <translation>marker on the upper arm</translation>
    </message>
    <message>
        <source>numbered marker of an upper arm cluster</source>
        <comment>upper_arm_cluster</comment>
        <translation>numbered marker of an upper arm cluster</translation>
    </message>
    <message>
        <source>lateral epicondyle of the humerus</source>
        <comment>lateral_humeral_epicondyle</comment>
        <translation>lateral epicondyle of the humerus</translation>
    </message>
    <message>
        <source>medial epicondyle of the humerus</source>
        <comment>medial_humeral_epicondyle</comment>
        <translation>medial epicondyle of the humerus</translation>
    </message>
    <message>
        <source>olecranon</source>
        <comment>olecranon</comment>
        <translation>olecranon</translation>
    </message>
    <message>
        <source>elbow joint centre</source>
        <comment>elbow_centre</comment>
        <translation>elbow joint centre</translation>
    </message>
    <message>
        <source>point on the humerus&apos;s lateral axis written by Plug-in Gait (HUL)</source>
        <comment>humerus_lateral_axis</comment>
        <translation>point on the humerus&apos;s lateral axis written by Plug-in Gait (HUL)</translation>
    </message>
    <message>
        <source>marker on the forearm</source>
        <comment>forearm_marker</comment>
        <translation>marker on the forearm</translation>
    </message>
    <message>
        <source>styloid process of the radius</source>
        <comment>radial_styloid</comment>
        <translation>styloid process of the radius</translation>
    </message>
    <message>
        <source>styloid process of the ulna</source>
        <comment>ulnar_styloid</comment>
        <translation>styloid process of the ulna</translation>
    </message>
    <message>
        <source>head of the ulna</source>
        <comment>ulnar_head</comment>
        <translation>head of the ulna</translation>
    </message>
    <message>
        <source>thumb side of a wrist bar</source>
        <comment>wrist_bar_radial</comment>
        <translation>thumb side of a wrist bar</translation>
    </message>
    <message>
        <source>little-finger side of a wrist bar</source>
        <comment>wrist_bar_ulnar</comment>
        <translation>little-finger side of a wrist bar</translation>
    </message>
    <message>
        <source>one marker on the back of the wrist</source>
        <comment>wrist_marker</comment>
        <translation>one marker on the back of the wrist</translation>
    </message>
    <message>
        <source>wrist joint centre</source>
        <comment>wrist_centre</comment>
        <translation>wrist joint centre</translation>
    </message>
    <message>
        <source>back of the hand by the middle knuckle (third metacarpal head)</source>
        <comment>hand_dorsum</comment>
        <translation>back of the hand by the middle knuckle (third metacarpal head)</translation>
    </message>
    <message>
        <source>head of the second metacarpal</source>
        <comment>mc2_head</comment>
        <translation>head of the second metacarpal</translation>
    </message>
    <message>
        <source>head of the fifth metacarpal</source>
        <comment>mc5_head</comment>
        <translation>head of the fifth metacarpal</translation>
    </message>
    <message>
        <source>numbered marker on the hand</source>
        <comment>hand_marker</comment>
        <translation>numbered marker on the hand</translation>
    </message>
    <message>
        <source>finger joint (a finger segment origin)</source>
        <comment>finger_joint</comment>
        <translation>finger joint (a finger segment origin)</translation>
    </message>
    <message>
        <source>end of the fingers</source>
        <comment>finger_tip</comment>
        <translation>end of the fingers</translation>
    </message>
    <message>
        <source>hip joint centre</source>
        <comment>hip_centre</comment>
        <translation>hip joint centre</translation>
    </message>
    <message>
        <source>greater trochanter</source>
        <comment>greater_trochanter</comment>
        <translation>greater trochanter</translation>
    </message>
    <message>
        <source>marker on the thigh, on the skin or a wand</source>
        <comment>thigh_marker</comment>
        <translation>marker on the thigh, on the skin or a wand</translation>
    </message>
    <message>
        <source>front marker of a thigh wand</source>
        <comment>thigh_wand_front</comment>
        <translation>front marker of a thigh wand</translation>
    </message>
    <message>
        <source>back marker of a thigh wand</source>
        <comment>thigh_wand_back</comment>
        <translation>back marker of a thigh wand</translation>
    </message>
    <message>
        <source>upper thigh marker</source>
        <comment>thigh_upper</comment>
        <translation>upper thigh marker</translation>
    </message>
    <message>
        <source>front thigh marker</source>
        <comment>thigh_front</comment>
        <translation>front thigh marker</translation>
    </message>
    <message>
        <source>rear thigh marker</source>
        <comment>thigh_rear</comment>
        <translation>rear thigh marker</translation>
    </message>
    <message>
        <source>numbered marker of a thigh cluster</source>
        <comment>thigh_cluster</comment>
        <translation>numbered marker of a thigh cluster</translation>
    </message>
    <message>
        <source>lateral epicondyle of the femur</source>
        <comment>lateral_femoral_epicondyle</comment>
        <translation>lateral epicondyle of the femur</translation>
    </message>
    <message>
        <source>medial epicondyle of the femur</source>
        <comment>medial_femoral_epicondyle</comment>
        <translation>medial epicondyle of the femur</translation>
    </message>
    <message>
        <source>patella</source>
        <comment>knee_cap</comment>
        <translation>patella</translation>
    </message>
    <message>
        <source>marker on a wand at the knee</source>
        <comment>knee_wand</comment>
        <translation>marker on a wand at the knee</translation>
    </message>
    <message>
        <source>marker of a knee alignment device (axis or arm)</source>
        <comment>knee_alignment</comment>
        <translation>marker of a knee alignment device (axis or arm)</translation>
    </message>
    <message>
        <source>knee joint centre</source>
        <comment>knee_centre</comment>
        <translation>knee joint centre</translation>
    </message>
    <message>
        <source>tibial tuberosity</source>
        <comment>tibial_tuberosity</comment>
        <translation>tibial tuberosity</translation>
    </message>
    <message>
        <source>head of the fibula</source>
        <comment>fibular_head</comment>
        <translation>head of the fibula</translation>
    </message>
    <message>
        <source>marker on the shank, on the skin or a wand</source>
        <comment>shank_marker</comment>
        <translation>marker on the shank, on the skin or a wand</translation>
    </message>
    <message>
        <source>front marker of a shank wand</source>
        <comment>shank_wand_front</comment>
        <translation>front marker of a shank wand</translation>
    </message>
    <message>
        <source>back marker of a shank wand</source>
        <comment>shank_wand_back</comment>
        <translation>back marker of a shank wand</translation>
    </message>
    <message>
        <source>upper shank marker</source>
        <comment>shank_upper</comment>
        <translation>upper shank marker</translation>
    </message>
    <message>
        <source>front shank marker</source>
        <comment>shank_front</comment>
        <translation>front shank marker</translation>
    </message>
    <message>
        <source>rear shank marker</source>
        <comment>shank_rear</comment>
        <translation>rear shank marker</translation>
    </message>
    <message>
        <source>numbered marker of a shank cluster</source>
        <comment>shank_cluster</comment>
        <translation>numbered marker of a shank cluster</translation>
    </message>
    <message>
        <source>lateral malleolus</source>
        <comment>lateral_malleolus</comment>
        <translation>lateral malleolus</translation>
    </message>
    <message>
        <source>medial malleolus</source>
        <comment>medial_malleolus</comment>
        <translation>medial malleolus</translation>
    </message>
    <message>
        <source>ankle joint centre</source>
        <comment>ankle_centre</comment>
        <translation>ankle joint centre</translation>
    </message>
    <message>
        <source>back of the heel (calcaneus)</source>
        <comment>calcaneus</comment>
        <translation>back of the heel (calcaneus)</translation>
    </message>
    <message>
        <source>bottom of the heel</source>
        <comment>heel_bottom</comment>
        <translation>bottom of the heel</translation>
    </message>
    <message>
        <source>head of the first metatarsal</source>
        <comment>mt1_head</comment>
        <translation>head of the first metatarsal</translation>
    </message>
    <message>
        <source>head of the second metatarsal</source>
        <comment>mt2_head</comment>
        <translation>head of the second metatarsal</translation>
    </message>
    <message>
        <source>head of the fifth metatarsal</source>
        <comment>mt5_head</comment>
        <translation>head of the fifth metatarsal</translation>
    </message>
    <message>
        <source>top of the midfoot</source>
        <comment>midfoot_top</comment>
        <translation>top of the midfoot</translation>
    </message>
    <message>
        <source>lateral side of the midfoot</source>
        <comment>midfoot_lateral</comment>
        <translation>lateral side of the midfoot</translation>
    </message>
    <message>
        <source>toe marker over the forefoot</source>
        <comment>toe</comment>
        <translation>toe marker over the forefoot</translation>
    </message>
    <message>
        <source>tip of the toes</source>
        <comment>toe_tip</comment>
        <translation>tip of the toes</translation>
    </message>
    <message>
        <source>lateral side of the forefoot</source>
        <comment>toe_lateral</comment>
        <translation>lateral side of the forefoot</translation>
    </message>
    <message>
        <source>medial side of the forefoot</source>
        <comment>toe_medial</comment>
        <translation>medial side of the forefoot</translation>
    </message>
    <message>
        <source>numbered marker on the foot</source>
        <comment>foot_marker</comment>
        <translation>numbered marker on the foot</translation>
    </message>
    <message>
        <source>toe joint (a toe segment origin)</source>
        <comment>toe_joint</comment>
        <translation>toe joint (a toe segment origin)</translation>
    </message>
    <message>
        <source>grip end of a racket or club</source>
        <comment>stick_grip</comment>
        <translation>grip end of a racket or club</translation>
    </message>
    <message>
        <source>far end of a racket or club</source>
        <comment>stick_tip</comment>
        <translation>far end of a racket or club</translation>
    </message>
    <message>
        <source>left</source>
        <translation>left</translation>
    </message>
    <message>
        <source>right</source>
        <translation>right</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (no. %2)</source>
        <translation>%1 (no. %2)</translation>
    </message>
    <message>
        <source>%1 (%2, no. %3)</source>
        <translation>%1 (%2, no. %3)</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>Pelvis</source>
        <translation>Pelvis</translation>
    </message>
    <message>
        <source>Trunk</source>
        <translation>Trunk</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>Left arm</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>Right arm</translation>
    </message>
    <message>
        <source>Left hand</source>
        <translation>Left hand</translation>
    </message>
    <message>
        <source>Right hand</source>
        <translation>Right hand</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>Left leg</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>Right leg</translation>
    </message>
    <message>
        <source>Left foot</source>
        <translation>Left foot</translation>
    </message>
    <message>
        <source>Right foot</source>
        <translation>Right foot</translation>
    </message>
</context>
<context>
    <name>kinovo::Message</name>
    <message>
        <source>The operation gave no result.</source>
        <comment>no_result</comment>
        <translation>The operation gave no result.</translation>
    </message>
    <message>
        <source>Take %1 is not available.</source>
        <comment>take_not_available</comment>
        <translation>Take %1 is not available.</translation>
    </message>
    <message>
        <source>A file is being loaded: wait for it, or cancel it.</source>
        <comment>load_busy</comment>
        <translation>A file is being loaded: wait for it, or cancel it.</translation>
    </message>
    <message>
        <source>The load was cancelled.</source>
        <comment>load_cancelled</comment>
        <translation>The load was cancelled.</translation>
    </message>
    <message>
        <source>The take could not be found or read.</source>
        <comment>take_not_found</comment>
        <translation>The take could not be found or read.</translation>
    </message>
    <message>
        <source>The take holds no frame records: it is empty or not a take.</source>
        <comment>take_no_records</comment>
        <translation>The take holds no frame records: it is empty or not a take.</translation>
    </message>
    <message>
        <source>The take holds only %1 frames; at least %2 are needed.</source>
        <comment>take_too_few_frames</comment>
        <translation>The take holds only %1 frames; at least %2 are needed.</translation>
    </message>
    <message>
        <source>The take has no columns for the marker &quot;%1&quot;.</source>
        <comment>take_missing_marker</comment>
        <translation>The take has no columns for the marker &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The take is too large to load.</source>
        <comment>take_too_large</comment>
        <translation>The take is too large to load.</translation>
    </message>
    <message>
        <source>A marker value in the %1-th row is not a finite number.</source>
        <comment>take_not_finite</comment>
        <translation>A marker value in the %1-th row is not a finite number.</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <comment>file_missing</comment>
        <translation>The file %1 does not exist.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: permission denied.</source>
        <comment>file_denied</comment>
        <translation>The file %1 cannot be read: permission denied.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <comment>file_unreadable_because</comment>
        <translation>The file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <comment>file_unreadable</comment>
        <translation>The file %1 cannot be read.</translation>
    </message>
    <message>
        <source>The file %1 is too large to load.</source>
        <comment>file_too_large</comment>
        <translation>The file %1 is too large to load.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <comment>file_is_folder</comment>
        <translation>%1 is a folder, not a file.</translation>
    </message>
    <message>
        <source>The marker data is too large to load.</source>
        <comment>marker_data_too_large</comment>
        <translation>The marker data is too large to load.</translation>
    </message>
    <message>
        <source>Line 1 does not start with PathFileType: the file is not a TRC file.</source>
        <comment>trc_not_trc</comment>
        <translation>Line 1 does not start with PathFileType: the file is not a TRC file.</translation>
    </message>
    <message>
        <source>The file ends before its header&apos;s keys and values (lines 2 and 3).</source>
        <comment>trc_no_header</comment>
        <translation>The file ends before its header&apos;s keys and values (lines 2 and 3).</translation>
    </message>
    <message>
        <source>The header (lines 2 and 3) gives no frame rate: DataRate is missing.</source>
        <comment>trc_no_data_rate</comment>
        <translation>The header (lines 2 and 3) gives no frame rate: DataRate is missing.</translation>
    </message>
    <message>
        <source>The header (lines 2 and 3) gives no frame rate: DataRate is %1.</source>
        <comment>trc_bad_data_rate</comment>
        <translation>The header (lines 2 and 3) gives no frame rate: DataRate is %1.</translation>
    </message>
    <message>
        <source>The unit %1 on line 3 is not one this program reads (mm, cm or m).</source>
        <comment>trc_unknown_unit</comment>
        <translation>The unit %1 on line 3 is not one this program reads (mm, cm or m).</translation>
    </message>
    <message>
        <source>The file ends before line 4, which names the markers.</source>
        <comment>trc_no_name_line</comment>
        <translation>The file ends before line 4, which names the markers.</translation>
    </message>
    <message>
        <source>Line 4 should name the markers after Frame# and Time; it starts %1.</source>
        <comment>trc_bad_name_line</comment>
        <translation>Line 4 should name the markers after Frame# and Time; it starts %1.</translation>
    </message>
    <message>
        <source>Lines 4 and 5 name no markers.</source>
        <comment>trc_no_markers</comment>
        <translation>Lines 4 and 5 name no markers.</translation>
    </message>
    <message>
        <source>The file has no frames after its header (line %1).</source>
        <comment>trc_no_frames</comment>
        <translation>The file has no frames after its header (line %1).</translation>
    </message>
    <message>
        <source>The file&apos;s %1 frames of %2 markers would need more values than its %3 bytes can hold.</source>
        <comment>trc_too_many_values</comment>
        <translation>The file&apos;s %1 frames of %2 markers would need more values than its %3 bytes can hold.</translation>
    </message>
    <message>
        <source>Line %1: the frame number %2 is not a number.</source>
        <comment>trc_bad_frame_number</comment>
        <translation>Line %1: the frame number %2 is not a number.</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3 is not a number.</source>
        <comment>trc_bad_value</comment>
        <translation>Line %1, column %2: %3 is not a number.</translation>
    </message>
    <message>
        <source>The file is %1 bytes long, too short for a C3D file (its header alone is %2 bytes).</source>
        <comment>c3d_too_short</comment>
        <translation>The file is %1 bytes long, too short for a C3D file (its header alone is %2 bytes).</translation>
    </message>
    <message>
        <source>The header points to block %1 for the parameter section; it must come after the header.</source>
        <comment>c3d_parameters_in_header</comment>
        <translation>The header points to block %1 for the parameter section; it must come after the header.</translation>
    </message>
    <message>
        <source>The header points to block %1 for the parameter section, past the end of the %2-byte file.</source>
        <comment>c3d_parameters_past_end</comment>
        <translation>The header points to block %1 for the parameter section, past the end of the %2-byte file.</translation>
    </message>
    <message>
        <source>The parameter section names processor type %1, not Intel (84), DEC (85) or SGI/MIPS (86): the file is not a C3D file or is damaged.</source>
        <comment>c3d_bad_processor</comment>
        <translation>The parameter section names processor type %1, not Intel (84), DEC (85) or SGI/MIPS (86): the file is not a C3D file or is damaged.</translation>
    </message>
    <message>
        <source>The header&apos;s frame range (%1 to %2) is empty and no parameter gives the number of frames.</source>
        <comment>c3d_empty_frame_range</comment>
        <translation>The header&apos;s frame range (%1 to %2) is empty and no parameter gives the number of frames.</translation>
    </message>
    <message>
        <source>The file holds no 3-D points (POINT:USED is 0), only analog data.</source>
        <comment>c3d_no_points</comment>
        <translation>The file holds no 3-D points (POINT:USED is 0), only analog data.</translation>
    </message>
    <message>
        <source>The file holds no 3-D points, and the segment poses of its ROTATION group do not lie within it.</source>
        <comment>c3d_rotations_past_end</comment>
        <translation>The file holds no 3-D points, and the segment poses of its ROTATION group do not lie within it.</translation>
    </message>
    <message>
        <source>The file holds no frames.</source>
        <comment>c3d_no_frames</comment>
        <translation>The file holds no frames.</translation>
    </message>
    <message>
        <source>The data section is said to start at block %1, inside the header or the parameter section.</source>
        <comment>c3d_data_in_header</comment>
        <translation>The data section is said to start at block %1, inside the header or the parameter section.</translation>
    </message>
    <message>
        <source>The data section is said to start at block %1, past the end of the %2-byte file.</source>
        <comment>c3d_data_past_end</comment>
        <translation>The data section is said to start at block %1, past the end of the %2-byte file.</translation>
    </message>
    <message>
        <source>The file declares %1 frames of %2 bytes from block %3, but only %4 bytes follow there: it is cut short or its counts are wrong.</source>
        <comment>c3d_cut_short</comment>
        <translation>The file declares %1 frames of %2 bytes from block %3, but only %4 bytes follow there: it is cut short or its counts are wrong.</translation>
    </message>
    <message>
        <source>The point unit &quot;%1&quot; is not one this program reads (mm, cm or m).</source>
        <comment>c3d_unknown_unit</comment>
        <translation>The point unit &quot;%1&quot; is not one this program reads (mm, cm or m).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a built-in mapping nor a mapping file.</source>
        <comment>mapping_neither</comment>
        <translation>&quot;%1&quot; is neither a built-in mapping nor a mapping file.</translation>
    </message>
    <message>
        <source>There is no built-in marker mapping named &apos;%1&apos;; the built-in mappings are %2.</source>
        <comment>mapping_no_built_in</comment>
        <translation>There is no built-in marker mapping named &apos;%1&apos;; the built-in mappings are %2.</translation>
    </message>
    <message>
        <source>The marker mapping file &apos;%1&apos; does not exist or is not a file.</source>
        <comment>mapping_file_missing</comment>
        <translation>The marker mapping file &apos;%1&apos; does not exist or is not a file.</translation>
    </message>
    <message>
        <source>The marker mapping file &apos;%1&apos; cannot be read.</source>
        <comment>mapping_file_unreadable</comment>
        <translation>The marker mapping file &apos;%1&apos; cannot be read.</translation>
    </message>
    <message>
        <source>The marker mapping file &apos;%1&apos; is larger than 1 MiB: it is not a marker mapping.</source>
        <comment>mapping_file_too_large</comment>
        <translation>The marker mapping file &apos;%1&apos; is larger than 1 MiB: it is not a marker mapping.</translation>
    </message>
    <message>
        <source>The marker mapping gives no marker: it has no line of the form target = expression.</source>
        <comment>mapping_empty</comment>
        <translation>The marker mapping gives no marker: it has no line of the form target = expression.</translation>
    </message>
    <message>
        <source>%1 gives no marker: it has no line of the form target = expression.</source>
        <comment>mapping_named_empty</comment>
        <translation>%1 gives no marker: it has no line of the form target = expression.</translation>
    </message>
    <message>
        <source>%1, line %2: %3.</source>
        <comment>mapping_named_line</comment>
        <translation>%1, line %2: %3.</translation>
    </message>
    <message>
        <source>line %1: %2.</source>
        <comment>mapping_line</comment>
        <translation>line %1: %2.</translation>
    </message>
    <message>
        <source>expected a target name at the start of the line, found %1</source>
        <comment>mapping_expected_target</comment>
        <translation>expected a target name at the start of the line, found %1</translation>
    </message>
    <message>
        <source>unknown target &apos;%1&apos;: a target is a Kinovo marker name such as root or knee_left_in</source>
        <comment>mapping_unknown_target</comment>
        <translation>unknown target &apos;%1&apos;: a target is a Kinovo marker name such as root or knee_left_in</translation>
    </message>
    <message>
        <source>expected &apos;=&apos; after &apos;%1&apos;, found %2</source>
        <comment>mapping_expected_equals</comment>
        <translation>expected &apos;=&apos; after &apos;%1&apos;, found %2</translation>
    </message>
    <message>
        <source>unexpected character &apos;%1&apos;</source>
        <comment>mapping_unexpected_character</comment>
        <translation>unexpected character &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected byte 0x%1</source>
        <comment>mapping_unexpected_byte</comment>
        <translation>unexpected byte 0x%1</translation>
    </message>
    <message>
        <source>unexpected %1 after the expression</source>
        <comment>mapping_unexpected_after</comment>
        <translation>unexpected %1 after the expression</translation>
    </message>
    <message>
        <source>a quoted label is not closed</source>
        <comment>mapping_quote_not_closed</comment>
        <translation>a quoted label is not closed</translation>
    </message>
    <message>
        <source>an empty quoted label</source>
        <comment>mapping_empty_quote</comment>
        <translation>an empty quoted label</translation>
    </message>
    <message>
        <source>the number %1 is out of range</source>
        <comment>mapping_number_out_of_range</comment>
        <translation>the number %1 is out of range</translation>
    </message>
    <message>
        <source>mid( needs at least one marker</source>
        <comment>mapping_mid_empty</comment>
        <translation>mid( needs at least one marker</translation>
    </message>
    <message>
        <source>mid( takes markers, not numbers</source>
        <comment>mapping_mid_numbers</comment>
        <translation>mid( takes markers, not numbers</translation>
    </message>
    <message>
        <source>expected &apos;,&apos; or &apos;)&apos; in mid(, found %1</source>
        <comment>mapping_mid_separator</comment>
        <translation>expected &apos;,&apos; or &apos;)&apos; in mid(, found %1</translation>
    </message>
    <message>
        <source>expected &apos;)&apos;, found %1</source>
        <comment>mapping_expected_close</comment>
        <translation>expected &apos;)&apos;, found %1</translation>
    </message>
    <message>
        <source>expected a marker label, a number, mid( or (, found %1</source>
        <comment>mapping_expected_operand</comment>
        <translation>expected a marker label, a number, mid( or (, found %1</translation>
    </message>
    <message>
        <source>the expression nests deeper than 32 levels</source>
        <comment>mapping_too_deep</comment>
        <translation>the expression nests deeper than 32 levels</translation>
    </message>
    <message>
        <source>cannot divide by a marker</source>
        <comment>mapping_divide_by_marker</comment>
        <translation>cannot divide by a marker</translation>
    </message>
    <message>
        <source>division by zero</source>
        <comment>mapping_division_by_zero</comment>
        <translation>division by zero</translation>
    </message>
    <message>
        <source>two markers cannot be multiplied</source>
        <comment>mapping_markers_multiplied</comment>
        <translation>two markers cannot be multiplied</translation>
    </message>
    <message>
        <source>a number cannot be added to a marker</source>
        <comment>mapping_number_added_to_marker</comment>
        <translation>a number cannot be added to a marker</translation>
    </message>
    <message>
        <source>the expression is a number, not a marker</source>
        <comment>mapping_number_not_marker</comment>
        <translation>the expression is a number, not a marker</translation>
    </message>
    <message>
        <source>a weight is too large to compute</source>
        <comment>mapping_weight_too_large</comment>
        <translation>a weight is too large to compute</translation>
    </message>
    <message>
        <source>the weights add up to %1, not 1</source>
        <comment>mapping_weights_sum</comment>
        <translation>the weights add up to %1, not 1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is given twice (first on line %2)</source>
        <comment>mapping_given_twice</comment>
        <translation>&apos;%1&apos; is given twice (first on line %2)</translation>
    </message>
    <message>
        <source>the end of the line</source>
        <comment>mapping_end_of_line</comment>
        <translation>the end of the line</translation>
    </message>
    <message>
        <source>The %1 %2 has only its lateral marker, and the limb never bends enough to show its flexion axis.</source>
        <comment>refined_lateral_only</comment>
        <translation>The %1 %2 has only its lateral marker, and the limb never bends enough to show its flexion axis.</translation>
    </message>
    <message>
        <source>The %1 hip moves too little to find its centre from the motion, and the regression needs both anterior superior iliac spines with both posterior ones or the sacrum.</source>
        <comment>refined_hip_regression</comment>
        <translation>The %1 hip moves too little to find its centre from the motion, and the regression needs both anterior superior iliac spines with both posterior ones or the sacrum.</translation>
    </message>
    <message>
        <source>The %1 shoulder needs its acromion marker.</source>
        <comment>refined_no_acromion</comment>
        <translation>The %1 shoulder needs its acromion marker.</translation>
    </message>
    <message>
        <source>The %1 %2 marker is missing.</source>
        <comment>refined_marker_missing</comment>
        <translation>The %1 %2 marker is missing.</translation>
    </message>
    <message>
        <source>The pelvis cannot be followed: it needs both anterior superior iliac spines with both posterior ones or the sacrum, or a marker between the anterior spines with both posterior ones, recorded together in some frames.</source>
        <comment>refined_no_pelvis</comment>
        <translation>The pelvis cannot be followed: it needs both anterior superior iliac spines with both posterior ones or the sacrum, or a marker between the anterior spines with both posterior ones, recorded together in some frames.</translation>
    </message>
    <message>
        <source>The thorax cannot be followed: it needs C7 and the sternal notch, with a marker on the sternum and one on the thoracic spine (or a point between them), recorded together in some frames.</source>
        <comment>refined_no_thorax</comment>
        <translation>The thorax cannot be followed: it needs C7 and the sternal notch, with a marker on the sternum and one on the thoracic spine (or a point between them), recorded together in some frames.</translation>
    </message>
    <message>
        <source>The segments could not be measured: no frame has every joint centre.</source>
        <comment>refined_not_measured</comment>
        <translation>The segments could not be measured: no frame has every joint centre.</translation>
    </message>
    <message>
        <source>The take has no frame rate, so its markers cannot be filtered.</source>
        <comment>low_pass_no_frame_rate</comment>
        <translation>The take has no frame rate, so its markers cannot be filtered.</translation>
    </message>
    <message>
        <source>The low-pass cut-off of %1 Hz is refused: at %2 frames per second it must be above 0 and at most %3 Hz (0.45 x the frame rate).</source>
        <comment>low_pass_refused</comment>
        <translation>The low-pass cut-off of %1 Hz is refused: at %2 frames per second it must be above 0 and at most %3 Hz (0.45 x the frame rate).</translation>
    </message>
    <message>
        <source>left</source>
        <comment>word_left</comment>
        <translation>left</translation>
    </message>
    <message>
        <source>right</source>
        <comment>word_right</comment>
        <translation>right</translation>
    </message>
    <message>
        <source>knee</source>
        <comment>word_knee</comment>
        <translation>knee</translation>
    </message>
    <message>
        <source>ankle</source>
        <comment>word_ankle</comment>
        <translation>ankle</translation>
    </message>
    <message>
        <source>elbow</source>
        <comment>word_elbow</comment>
        <translation>elbow</translation>
    </message>
    <message>
        <source>wrist</source>
        <comment>word_wrist</comment>
        <translation>wrist</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not of the form NAME=VALUE (for example LKneeWidth=105).</source>
        <comment>parameter_not_assignment</comment>
        <translation>&quot;%1&quot; is not of the form NAME=VALUE (for example LKneeWidth=105).</translation>
    </message>
    <message>
        <source>The value of %1, &quot;%2&quot;, is not a number.</source>
        <comment>parameter_not_number</comment>
        <translation>The value of %1, &quot;%2&quot;, is not a number.</translation>
    </message>
    <message>
        <source>The model has no subject parameter named %1.</source>
        <comment>parameter_unknown</comment>
        <translation>The model has no subject parameter named %1.</translation>
    </message>
    <message>
        <source>The body is left out: the landmark file &quot;%1&quot; cannot be read.</source>
        <comment>body_landmarks_unreadable</comment>
        <translation>The body is left out: the landmark file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>The body is left out: the body mesh &quot;%1&quot; cannot be read or used.</source>
        <comment>body_mesh_unusable</comment>
        <translation>The body is left out: the body mesh &quot;%1&quot; cannot be read or used.</translation>
    </message>
    <message>
        <source>A part of the picture could not be drawn: %1.</source>
        <comment>picture_not_drawn</comment>
        <translation>A part of the picture could not be drawn: %1.</translation>
    </message>
    <message>
        <source>The picture could not be copied to the clipboard.</source>
        <comment>picture_not_copied</comment>
        <translation>The picture could not be copied to the clipboard.</translation>
    </message>
    <message>
        <source>There is no motion to measure angles on: choose a take first.</source>
        <comment>angles_no_motion</comment>
        <translation>There is no motion to measure angles on: choose a take first.</translation>
    </message>
    <message>
        <source>The motion is not one of the 24-joint skeleton: its joint angles cannot be measured.</source>
        <comment>angles_not_skeleton</comment>
        <translation>The motion is not one of the 24-joint skeleton: its joint angles cannot be measured.</translation>
    </message>
    <message>
        <source>There is no motion to film: choose a take first.</source>
        <comment>video_no_motion</comment>
        <translation>There is no motion to film: choose a take first.</translation>
    </message>
    <message>
        <source>The frames to film are outside the take (it has %1 frames).</source>
        <comment>video_frames_outside</comment>
        <translation>The frames to film are outside the take (it has %1 frames).</translation>
    </message>
    <message>
        <source>The video size %1 x %2 is out of range (2 to %3 pixels a side).</source>
        <comment>video_size_out_of_range</comment>
        <translation>The video size %1 x %2 is out of range (2 to %3 pixels a side).</translation>
    </message>
    <message>
        <source>The video size %1 x %2 must be even on both sides.</source>
        <comment>video_size_odd</comment>
        <translation>The video size %1 x %2 must be even on both sides.</translation>
    </message>
    <message>
        <source>The video frame rate must be above 0 and at most 1000 frames a second.</source>
        <comment>video_frame_rate</comment>
        <translation>The video frame rate must be above 0 and at most 1000 frames a second.</translation>
    </message>
    <message>
        <source>The graphics for the video could not be set up: %1.</source>
        <comment>video_graphics</comment>
        <translation>The graphics for the video could not be set up: %1.</translation>
    </message>
    <message>
        <source>Frame %1 could not be drawn.</source>
        <comment>video_frame_not_drawn</comment>
        <translation>Frame %1 could not be drawn.</translation>
    </message>
    <message>
        <source>The video export was cancelled.</source>
        <comment>video_cancelled</comment>
        <translation>The video export was cancelled.</translation>
    </message>
    <message>
        <source>This system&apos;s FFmpeg has no H.264 encoder: no video can be made.</source>
        <comment>video_no_encoder</comment>
        <translation>This system&apos;s FFmpeg has no H.264 encoder: no video can be made.</translation>
    </message>
    <message>
        <source>Cannot write the video &quot;%1&quot;: %2</source>
        <comment>video_cannot_write</comment>
        <translation>Cannot write the video &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the encoder refused a picture (%1)</source>
        <comment>video_encoder_refused</comment>
        <translation>the encoder refused a picture (%1)</translation>
    </message>
    <message>
        <source>the encoder failed (%1)</source>
        <comment>video_encoder_failed</comment>
        <translation>the encoder failed (%1)</translation>
    </message>
    <message>
        <source>no MP4 writer (%1)</source>
        <comment>video_no_mp4_writer</comment>
        <translation>no MP4 writer (%1)</translation>
    </message>
    <message>
        <source>the H.264 encoder could not start (%1)</source>
        <comment>video_encoder_not_started</comment>
        <translation>the H.264 encoder could not start (%1)</translation>
    </message>
    <message>
        <source>no conversion to YUV 4:2:0</source>
        <comment>video_no_conversion</comment>
        <translation>no conversion to YUV 4:2:0</translation>
    </message>
    <message>
        <source>no picture, or the video is already finished</source>
        <comment>video_no_picture</comment>
        <translation>no picture, or the video is already finished</translation>
    </message>
    <message>
        <source>out of memory</source>
        <comment>video_out_of_memory</comment>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <comment>cannot_write</comment>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <comment>system_no_such_file</comment>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <comment>system_permission_denied</comment>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <comment>system_is_a_directory</comment>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <comment>system_not_a_directory</comment>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <comment>system_no_space</comment>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <comment>system_read_only</comment>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>The body is left out: the subject was not measured.</source>
        <comment>body_not_measured</comment>
        <translation>The body is left out: the subject was not measured.</translation>
    </message>
    <message>
        <source>There is no motion to export.</source>
        <comment>gltf_no_motion</comment>
        <translation>There is no motion to export.</translation>
    </message>
    <message>
        <source>The motion does not fit the skeleton: the skeleton has %1 joints and the motion %2.</source>
        <comment>gltf_motion_mismatch</comment>
        <translation>The motion does not fit the skeleton: the skeleton has %1 joints and the motion %2.</translation>
    </message>
    <message>
        <source>The motion has no frame rate.</source>
        <comment>gltf_no_frame_rate</comment>
        <translation>The motion has no frame rate.</translation>
    </message>
    <message>
        <source>The motion&apos;s root position at frame %1 is no number.</source>
        <comment>gltf_root_not_number</comment>
        <translation>The motion&apos;s root position at frame %1 is no number.</translation>
    </message>
    <message>
        <source>The solved flags cover %1 frames and the motion has %2.</source>
        <comment>gltf_solved_flags</comment>
        <translation>The solved flags cover %1 frames and the motion has %2.</translation>
    </message>
    <message>
        <source>No frame of the motion was solved: there is nothing to export.</source>
        <comment>gltf_nothing_solved</comment>
        <translation>No frame of the motion was solved: there is nothing to export.</translation>
    </message>
    <message>
        <source>There is not enough memory to export the motion as glTF.</source>
        <comment>gltf_out_of_memory</comment>
        <translation>There is not enough memory to export the motion as glTF.</translation>
    </message>
    <message>
        <source>The motion is too long for glTF&apos;s times: frame %1 would fall at the same time as the frame before it.</source>
        <comment>gltf_times_too_long</comment>
        <translation>The motion is too long for glTF&apos;s times: frame %1 would fall at the same time as the frame before it.</translation>
    </message>
    <message>
        <source>The motion is too long for one glTF file: it would take %1 MB, and a glTF binary file holds at most 4 GB.</source>
        <comment>gltf_file_too_large</comment>
        <translation>The motion is too long for one glTF file: it would take %1 MB, and a glTF binary file holds at most 4 GB.</translation>
    </message>
    <message>
        <source>The body mesh cannot be exported: %1.</source>
        <comment>gltf_body_unusable</comment>
        <translation>The body mesh cannot be exported: %1.</translation>
    </message>
    <message>
        <source>its vertex arrays differ in length or are empty</source>
        <comment>gltf_body_arrays</comment>
        <translation>its vertex arrays differ in length or are empty</translation>
    </message>
    <message>
        <source>a vertex&apos;s position is no number</source>
        <comment>gltf_body_position</comment>
        <translation>a vertex&apos;s position is no number</translation>
    </message>
    <message>
        <source>its indices do not make whole triangles</source>
        <comment>gltf_body_indices</comment>
        <translation>its indices do not make whole triangles</translation>
    </message>
    <message>
        <source>a triangle names a vertex it does not have</source>
        <comment>gltf_body_triangle_vertex</comment>
        <translation>a triangle names a vertex it does not have</translation>
    </message>
    <message>
        <source>a part does not cover whole triangles of the mesh</source>
        <comment>gltf_body_part</comment>
        <translation>a part does not cover whole triangles of the mesh</translation>
    </message>
    <message>
        <source>no part has a triangle</source>
        <comment>gltf_body_no_triangle</comment>
        <translation>no part has a triangle</translation>
    </message>
    <message>
        <source>a vertex has a weight that is negative or no number</source>
        <comment>gltf_body_weight</comment>
        <translation>a vertex has a weight that is negative or no number</translation>
    </message>
    <message>
        <source>a vertex is bound to a joint the skeleton does not have</source>
        <comment>gltf_body_joint</comment>
        <translation>a vertex is bound to a joint the skeleton does not have</translation>
    </message>
    <message>
        <source>a vertex is bound to no joint</source>
        <comment>gltf_body_unbound</comment>
        <translation>a vertex is bound to no joint</translation>
    </message>
    <message>
        <source>The file has no subject &quot;%1&quot;; its subjects are %2.</source>
        <comment>subject_missing</comment>
        <translation>The file has no subject &quot;%1&quot;; its subjects are %2.</translation>
    </message>
    <message>
        <source>none recognised</source>
        <comment>subjects_none</comment>
        <translation>none recognised</translation>
    </message>
    <message>
        <source>the marker set has no joint centres</source>
        <comment>method_no_joint_centres</comment>
        <translation>the marker set has no joint centres</translation>
    </message>
    <message>
        <source>the marker set is Plug-in Gait</source>
        <comment>method_plug_in_gait</comment>
        <translation>the marker set is Plug-in Gait</translation>
    </message>
    <message>
        <source>the marker set does not cover the whole body</source>
        <comment>method_partial_set</comment>
        <translation>the marker set does not cover the whole body</translation>
    </message>
    <message>
        <source>the file gives its segments&apos; poses</source>
        <comment>method_segment_poses</comment>
        <translation>the file gives its segments&apos; poses</translation>
    </message>
    <message>
        <source>The body cannot be measured: at frame %1 its markers all lie at one point.</source>
        <comment>classic_no_size</comment>
        <translation>The body cannot be measured: at frame %1 its markers all lie at one point.</translation>
    </message>
    <message>
        <source>All %1 of the file&apos;s points are a model&apos;s outputs listed under %2, not marker positions: the file holds no markers.</source>
        <comment>c3d_only_model_outputs</comment>
        <translation>All %1 of the file&apos;s points are a model&apos;s outputs listed under %2, not marker positions: the file holds no markers.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: it changed while it was read.</source>
        <comment>file_changed_while_read</comment>
        <translation>The file %1 cannot be read: it changed while it was read.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is read as a marker label, not as a number (a mapping&apos;s numbers are finite and written with digits), so %2</source>
        <comment>mapping_label_like_number</comment>
        <translation>&apos;%1&apos; is read as a marker label, not as a number (a mapping&apos;s numbers are finite and written with digits), so %2</translation>
    </message>
    <message>
        <source>The body is left out: the landmark file &quot;%1&quot; %2</source>
        <comment>body_landmarks_refused</comment>
        <translation>The body is left out: the landmark file &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>does not hold the sixteen landmarks.</source>
        <comment>landmarks_incomplete</comment>
        <translation>does not hold the sixteen landmarks.</translation>
    </message>
    <message>
        <source>gives a value that is not a finite number on line %1: &quot;%2&quot;.</source>
        <comment>landmarks_not_finite</comment>
        <translation>gives a value that is not a finite number on line %1: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <comment>write_to_folder</comment>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <comment>write_to_socket</comment>
        <translation>it is a socket, not a file</translation>
    </message>
    <message>
        <source>it is written twice, as %1 too</source>
        <comment>write_twice</comment>
        <translation>it is written twice, as %1 too</translation>
    </message>
    <message>
        <source>it is an input of this run</source>
        <comment>write_over_input</comment>
        <translation>it is an input of this run</translation>
    </message>
    <message>
        <source>The label &quot;%1&quot; cannot be written in a marker mapping: it is empty or holds a line break.</source>
        <comment>mapping_label_unwritable</comment>
        <translation>The label &quot;%1&quot; cannot be written in a marker mapping: it is empty or holds a line break.</translation>
    </message>
</context>
<context>
    <name>kinovo::TakeMenu</name>
    <message>
        <source>フォアハンド - その1</source>
        <translation>Forehand 1</translation>
    </message>
    <message>
        <source>フォアハンド - その2</source>
        <translation>Forehand 2</translation>
    </message>
    <message>
        <source>バックハンド - その1</source>
        <translation>Backhand 1</translation>
    </message>
    <message>
        <source>バックハンド - その2</source>
        <translation>Backhand 2</translation>
    </message>
    <message>
        <source>ボレー - その1</source>
        <translation>Volley 1</translation>
    </message>
    <message>
        <source>ボレー - その2</source>
        <translation>Volley 2</translation>
    </message>
    <message>
        <source>スマッシュ - その1</source>
        <translation>Smash 1</translation>
    </message>
    <message>
        <source>スマッシュ - その2</source>
        <translation>Smash 2</translation>
    </message>
    <message>
        <source>サーブ - その1</source>
        <translation>Serve 1</translation>
    </message>
    <message>
        <source>サーブ - その2</source>
        <translation>Serve 2</translation>
    </message>
</context>
</TS>
