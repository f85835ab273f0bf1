<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>kinovo::BackgroundLoad</name>
    <message>
        <source>Loading the file...</source>
        <translation>ファイルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>kinovo::CAboutDlg</name>
    <message>
        <source>バージョン情報 Kinovo</source>
        <translation>バージョン情報 Kinovo</translation>
    </message>
    <message>
        <source>Free software under the MIT License: use, copy, change and share it, keeping the copyright notice.</source>
        <translation>MIT ライセンスのフリーソフトウェアです。著作権表示を残せば、使用・複製・改変・再配布は自由です。</translation>
    </message>
    <message>
        <source>Runs on %1.</source>
        <translation>動作環境: %1</translation>
    </message>
</context>
<context>
    <name>kinovo::CAnalysisCommands</name>
    <message>
        <source>There is no motion to export: choose a take first.</source>
        <translation>書き出すモーションがありません。先にテイクを選んでください。</translation>
    </message>
    <message>
        <source>Plots</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Export joint angles (CSV)...</source>
        <translation>関節角度を書き出す (CSV)...</translation>
    </message>
    <message>
        <source>Export video...</source>
        <translation>動画を書き出す...</translation>
    </message>
    <message>
        <source>CSV table (*.csv);;All files (*)</source>
        <translation>CSV 表 (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Exporting the video...</source>
        <translation>動画を書き出しています...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>動画の書き出し</translation>
    </message>
    <message>
        <source>Exporting the video: frame %1 of %2</source>
        <translation>動画を書き出しています: %2 フレーム中 %1</translation>
    </message>
    <message>
        <source>Export glTF...</source>
        <translation>glTF 形式でエクスポート...</translation>
    </message>
    <message>
        <source>glTF scene (*.glb);;All files (*)</source>
        <translation>glTF シーン (*.glb);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>kinovo::CAssignMarkersDialog</name>
    <message>
        <source>Assign markers</source>
        <translation>マーカーの割り当て</translation>
    </message>
    <message>
        <source>Choose the file&apos;s label of each landmark your marker set has; the lists start from the labels Kinovo recognised. A click on a marker in the view chooses it for the list that has the focus, whose marker is ringed in the view.</source>
        <translation>マーカーセットにある各ランドマークについて、ファイルのラベルを選んでください。一覧は Kinovo が認識したラベルから始まります。ビューでマーカーをクリックすると、フォーカスのある一覧にそのマーカーが選ばれ、その一覧のマーカーはビューで丸く囲まれます。</translation>
    </message>
    <message>
        <source>The mapping is saved as %1.</source>
        <translation>対応づけは %1 に保存されます。</translation>
    </message>
    <message>
        <source>Each label with where it is first seen: x, y (up) and z in centimetres, and the frame.</source>
        <translation>各ラベルと、最初に見えた位置: x、y (上)、z (センチメートル) とそのフレーム。</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(なし)</translation>
    </message>
    <message>
        <source>%1   (%2, %3, %4 in frame %5)</source>
        <translation>%1   (%2, %3, %4、フレーム %5)</translation>
    </message>
    <message>
        <source>%1   (never seen)</source>
        <translation>%1   (一度も見えない)</translation>
    </message>
    <message>
        <source>Choose a landmark&apos;s list first, then click its marker in the view.</source>
        <translation>先にランドマークの一覧を選んでから、ビューでそのマーカーをクリックしてください。</translation>
    </message>
    <message>
        <source>No marker there: click on a marker&apos;s sphere.</source>
        <translation>そこにマーカーはありません。マーカーの球をクリックしてください。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The landmarks chosen cover no body part yet: every part hangs from the pelvis.</source>
        <translation>選んだランドマークはまだどの体の部位もカバーしていません。すべての部位は骨盤につながっています。</translation>
    </message>
    <message>
        <source>The landmarks chosen cover: %1.</source>
        <translation>選んだランドマークがカバーする部位: %1。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Choose a label for at least one landmark: the mapping would give no marker.</source>
        <translation>少なくとも 1 つのランドマークにラベルを選んでください。このままでは対応づけがマーカーを 1 つも与えません。</translation>
    </message>
    <message>
        <source>A mapping of another file is saved as %1. Replace it?</source>
        <translation>別のファイルの対応づけが %1 に保存されています。置き換えますか?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換える</translation>
    </message>
    <message>
        <source>Save beside it</source>
        <translation>別名で並べて保存</translation>
    </message>
</context>
<context>
    <name>kinovo::CCaptureMenu</name>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Marker set</source>
        <translation>マーカーセット</translation>
    </message>
    <message>
        <source>Chosen by the labels</source>
        <translation>ラベルから判断</translation>
    </message>
    <message>
        <source>From a mapping file...</source>
        <translation>対応づけファイルから...</translation>
    </message>
    <message>
        <source>Fill gaps up to...</source>
        <translation>欠損を補う長さ...</translation>
    </message>
    <message>
        <source>From a mapping file: %1</source>
        <translation>対応づけファイル: %1</translation>
    </message>
    <message>
        <source>Mappings (*.txt);;All files (*)</source>
        <translation>対応づけ (*.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Fill gaps</source>
        <translation>欠損の補間</translation>
    </message>
    <message>
        <source>Gaps in a marker up to this long (seconds) are filled:</source>
        <translation>この長さ (秒) までのマーカーの欠損を補います:</translation>
    </message>
    <message>
        <source>Assign markers...</source>
        <translation>マーカーを割り当てる...</translation>
    </message>
    <message>
        <source>Assigned by hand: %1</source>
        <translation>手で割り当て: %1</translation>
    </message>
</context>
<context>
    <name>kinovo::CEventTicks</name>
    <message>
        <source>, %1 s</source>
        <translation>、%1 秒</translation>
    </message>
    <message>
        <source> (detected from the force plates)</source>
        <translation>（フォースプレートから検出）</translation>
    </message>
</context>
<context>
    <name>kinovo::CKeysHelpDlg</name>
    <message>
        <source>Keys and mouse</source>
        <translation>キーとマウス</translation>
    </message>
    <message>
        <source>Mouse and keys</source>
        <translation>マウスとキー</translation>
    </message>
    <message>
        <source>View switches</source>
        <translation>表示の切り替え</translation>
    </message>
    <message>
        <source>The player bar: Play and Stop, the frame slider and field, the step (frames per playback tick), one frame back or forward, the speed and Loop. Hold the mouse over a control to see what it does.</source>
        <translation>プレーヤーバー: Play と Stop、フレームのスライダーと欄、ステップ (再生の 1 刻みで進むフレーム数)、1 フレーム戻る・進む、速度、Loop。コントロールにマウスを重ねると説明が出ます。</translation>
    </message>
    <message>
        <source>Shift + left drag</source>
        <translation>Shift + 左ドラッグ</translation>
    </message>
    <message>
        <source>Orbit around the target</source>
        <translation>注視点のまわりを回る</translation>
    </message>
    <message>
        <source>Shift + right drag</source>
        <translation>Shift + 右ドラッグ</translation>
    </message>
    <message>
        <source>Pan: move the eye and the target together</source>
        <translation>平行移動: 視点と注視点を一緒に動かす</translation>
    </message>
    <message>
        <source>Shift + middle drag</source>
        <translation>Shift + 中ドラッグ</translation>
    </message>
    <message>
        <source>Zoom: drag up to move away</source>
        <translation>ズーム: 上へドラッグすると遠ざかる</translation>
    </message>
    <message>
        <source>Wheel</source>
        <translation>ホイール</translation>
    </message>
    <message>
        <source>Move the eye 1 m per notch toward or away from the target</source>
        <translation>1 ノッチごとに視点を注視点へ 1 m 近づける・遠ざける</translation>
    </message>
    <message>
        <source>0 to 9</source>
        <translation>0 ～ 9</translation>
    </message>
    <message>
        <source>Ctrl + 0 to 9</source>
        <translation>Ctrl + 0 ～ 9</translation>
    </message>
    <message>
        <source>Store the current viewpoint under that digit</source>
        <translation>いまの視点をその数字に記憶する</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Frame the subject: the whole body in view</source>
        <translation>被験者に合わせる: 全身を画面に収める</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Play or stop</source>
        <translation>再生・停止</translation>
    </message>
    <message>
        <source>Left and Right arrows</source>
        <translation>← →</translation>
    </message>
    <message>
        <source>One frame back or forward</source>
        <translation>1 フレーム戻る・進む</translation>
    </message>
    <message>
        <source>Ctrl + O</source>
        <translation>Ctrl + O</translation>
    </message>
    <message>
        <source>Open a take, C3D or TRC file</source>
        <translation>テイク・C3D・TRC ファイルを開く</translation>
    </message>
    <message>
        <source>Ctrl + S</source>
        <translation>Ctrl + S</translation>
    </message>
    <message>
        <source>Save the motion as BVH</source>
        <translation>モーションを BVH 形式で保存する</translation>
    </message>
    <message>
        <source>Ctrl + C</source>
        <translation>Ctrl + C</translation>
    </message>
    <message>
        <source>Copy the picture to the clipboard</source>
        <translation>画像をクリップボードにコピーする</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>このページ</translation>
    </message>
    <message>
        <source>Glide to one of ten viewpoints (the main keyboard&apos;s digits, not the keypad)</source>
        <translation>10 個の視点のひとつへ滑らかに移る (テンキーではなくメインキーボードの数字)</translation>
    </message>
</context>
<context>
    <name>kinovo::CMainFrame</name>
    <message>
        <source>レディ</source>
        <translation>レディ</translation>
    </message>
    <message>
        <source>プログラム情報、バージョン、著作権を表示します。</source>
        <translation>プログラム情報、バージョン、著作権を表示します。</translation>
    </message>
    <message>
        <source>アプリケーションを終了し、ファイルの保存を指示\終了</source>
        <translation>アプリケーションを終了し、ファイルの保存を指示\終了</translation>
    </message>
    <message>
        <source>ステータス バーの 表示/非表示</source>
        <translation>ステータス バーの 表示/非表示</translation>
    </message>
    <message>
        <source>選択範囲をコピーしてクリップボードに保存</source>
        <translation>選択範囲をコピーしてクリップボードに保存</translation>
    </message>
    <message>
        <source>The markers as spheres</source>
        <translation>マーカーを球で表示</translation>
    </message>
    <message>
        <source>The bones and their shadows</source>
        <translation>骨とその影</translation>
    </message>
    <message>
        <source>The body, skinned over the skeleton</source>
        <translation>スケルトンに沿って変形する体</translation>
    </message>
    <message>
        <source>The status bar</source>
        <translation>ステータス バー</translation>
    </message>
    <message>
        <source>The player bar</source>
        <translation>プレーヤーバー</translation>
    </message>
    <message>
        <source>A take text&apos;s markers beyond the ones it is solved from</source>
        <translation>テイクのマーカーのうち、再構成に使わないものも表示</translation>
    </message>
    <message>
        <source>Each marker&apos;s name beside it</source>
        <translation>マーカーの名前をそばに表示</translation>
    </message>
    <message>
        <source>The frames drawn per second, top left</source>
        <translation>1 秒あたりの描画フレーム数 (左上)</translation>
    </message>
    <message>
        <source>Each built-in take&apos;s number beside its stroke</source>
        <translation>組み込みテイクの番号をストローク名の横に表示</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>BVH 形式で保存(&amp;S)...</source>
        <translation>BVH 形式で保存(&amp;S)...</translation>
    </message>
    <message>
        <source>アプリケーションの終了(&amp;X)</source>
        <translation>アプリケーションの終了(&amp;X)</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>マーカー(&amp;M)</source>
        <translation>マーカー(&amp;M)</translation>
    </message>
    <message>
        <source>スケルトン(&amp;B)</source>
        <translation>スケルトン(&amp;B)</translation>
    </message>
    <message>
        <source>スキン(&amp;G)</source>
        <translation>スキン(&amp;G)</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation>ステータス バー(&amp;S)</translation>
    </message>
    <message>
        <source>プレーヤーバー(&amp;P)</source>
        <translation>プレーヤーバー(&amp;P)</translation>
    </message>
    <message>
        <source>All markers</source>
        <translation>すべてのマーカー</translation>
    </message>
    <message>
        <source>Marker labels</source>
        <translation>マーカー名</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>バージョン情報 Kinovo(&amp;A)...</source>
        <translation>バージョン情報 Kinovo(&amp;A)...</translation>
    </message>
    <message>
        <source>Keys and mouse</source>
        <translation>キーとマウス</translation>
    </message>
    <message>
        <source>The plots of the joint angles and speeds</source>
        <translation>関節角度と速度のグラフ</translation>
    </message>
    <message>
        <source>Take numbers in the File menu</source>
        <translation>ファイル メニューにテイク番号</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語 (Language)</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>システムに合わせる</translation>
    </message>
    <message>
        <source>The language changes when Kinovo starts again.</source>
        <translation>言語は Kinovo の次回起動時に切り替わります。</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>プレーヤー</translation>
    </message>
    <message>
        <source>Markers only, no skeleton or body: %1</source>
        <translation>マーカーのみ表示します (スケルトンと体なし): %1</translation>
    </message>
    <message>
        <source>Markers only, no skeleton or body: the %1 mapping gives no %2.</source>
        <translation>マーカーのみ表示します (スケルトンと体なし): 対応づけ %1 には %2 がありません。</translation>
    </message>
    <message>
        <source>As the file says</source>
        <translation>ファイルの指定どおり</translation>
    </message>
    <message>
        <source>Up axis:</source>
        <translation>上方向の軸:</translation>
    </message>
    <message>
        <source>BVH motion (*.bvh);;All files (*)</source>
        <translation>BVH モーション (*.bvh);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>There is no motion to save: choose a take first.</source>
        <translation>保存するモーションがありません。先にテイクを選んでください。</translation>
    </message>
    <message>
        <source>Each take loaded is framed; off, the camera stays where it is</source>
        <translation>読み込んだテイクを画面に収める。オフ: カメラはそのまま</translation>
    </message>
    <message>
        <source>During playback the camera follows the pelvis, keeping its distance</source>
        <translation>再生中、カメラが距離を保って骨盤を追う</translation>
    </message>
    <message>
        <source>A metre grid on the floor and the room&apos;s axes</source>
        <translation>床の 1 m グリッドと部屋の座標軸</translation>
    </message>
    <message>
        <source>The whole body in view: the camera aims at it and backs off</source>
        <translation>全身を画面に収める: カメラが被験者に向いて下がる</translation>
    </message>
    <message>
        <source>Frame on load</source>
        <translation>読み込み時に合わせる</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>追従</translation>
    </message>
    <message>
        <source>Floor grid</source>
        <translation>床のグリッド</translation>
    </message>
    <message>
        <source>Sharp picture</source>
        <translation>精細な画像</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>全身を収める</translation>
    </message>
    <message>
        <source>Each force plate&apos;s outline and its force as an arrow from the centre of pressure</source>
        <translation>各フォースプレートの輪郭と、圧力中心から伸びる力の矢印</translation>
    </message>
    <message>
        <source>Force plates</source>
        <translation>フォースプレート</translation>
    </message>
    <message>
        <source>Force scale...</source>
        <translation>力のスケール...</translation>
    </message>
    <message>
        <source>The force arrows&apos; length: millimetres per newton</source>
        <translation>力の矢印の長さ: 1 ニュートンあたりのミリメートル</translation>
    </message>
    <message>
        <source>Solved by the %1 method of the %2 marker set: %3.</source>
        <translation>マーカーセット %2 を %1 の方法で再構成しました: %3。</translation>
    </message>
    <message>
        <source>Capture files (%1)</source>
        <translation>キャプチャ ファイル (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Markers assigned by hand, from %1.</source>
        <translation>手で割り当てたマーカーを使用しています (%1)。</translation>
    </message>
    <message>
        <source>The markers assigned by hand could not be used, the labels chose: %1</source>
        <translation>手で割り当てたマーカーを使用できなかったため、ラベルから判断しました: %1</translation>
    </message>
    <message>
        <source>The picture drawn at the window&apos;s own size; off, 640 x 480 stretched (on at first for capture files)</source>
        <translation>ウィンドウの大きさで画像を描く。オフ: 640 x 480 を引き伸ばす (キャプチャファイルでは最初からオン)</translation>
    </message>
    <message>
        <source>A file&apos;s model points (segment origins and axes, joint centres) beside its markers</source>
        <translation>ファイルのモデル点 (セグメントの原点と軸、関節中心) をマーカーと並べて表示</translation>
    </message>
    <message>
        <source>The digit keys&apos; viewpoints aimed at the subject from the distance that frames it; off, fixed viewpoints (on at first for capture files)</source>
        <translation>数字キーの視点を被験者に向け、全身が収まる距離から見る。オフ: 固定の視点 (キャプチャファイルでは最初からオン)</translation>
    </message>
    <message>
        <source>The floor grid and the shadows at the take&apos;s lowest foot (on by itself for capture files whose feet never come within 5 cm of their floor)</source>
        <translation>床のグリッドと影をテイクで最も低い足の高さに置く (足がファイルの床から一度も 5 cm 以内に来ないキャプチャファイルでは自動でオン)</translation>
    </message>
    <message>
        <source>Plain drags orbit, pan and zoom as Shift-drags do</source>
        <translation>Shift なしのドラッグでも Shift ドラッグと同じく回転・平行移動・ズーム</translation>
    </message>
    <message>
        <source>Model points</source>
        <translation>モデル点</translation>
    </message>
    <message>
        <source>Presets around the subject</source>
        <translation>被験者を中心にした視点</translation>
    </message>
    <message>
        <source>Floor at the feet</source>
        <translation>床を足の高さに</translation>
    </message>
    <message>
        <source>Drag without Shift</source>
        <translation>Shift なしでドラッグ</translation>
    </message>
    <message>
        <source>not solved</source>
        <translation>未解決</translation>
    </message>
    <message>
        <source>%1 samples filled; %2 frames unsolved (a frame without a solved joint shows its markers only).</source>
        <translation>%1 サンプルを補間、%2 フレームは未解決 (解決された関節のないフレームはマーカーのみ表示)。</translation>
    </message>
    <message>
        <source>Centimetres</source>
        <translation>センチメートル</translation>
    </message>
    <message>
        <source>Metres (as animation tools import)</source>
        <translation>メートル (アニメーションツールの読み込み単位)</translation>
    </message>
    <message>
        <source>Units:</source>
        <translation>単位:</translation>
    </message>
</context>
<context>
    <name>kinovo::CPlayerBar</name>
    <message>
        <source>Loop</source>
        <translation>ループ</translation>
    </message>
    <message>
        <source>Play (Space)</source>
        <translation>再生 (スペース)</translation>
    </message>
    <message>
        <source>Stop (Space)</source>
        <translation>停止 (スペース)</translation>
    </message>
    <message>
        <source>The frame shown: drag to choose one</source>
        <translation>表示中のフレーム: ドラッグして選ぶ</translation>
    </message>
    <message>
        <source>The frame shown: type a frame number</source>
        <translation>表示中のフレーム: 番号を入力</translation>
    </message>
    <message>
        <source>The previous or the next frame</source>
        <translation>前または次のフレーム</translation>
    </message>
    <message>
        <source>Frames each playback tick advances (100 ticks a second at 1x)</source>
        <translation>再生の 1 刻みで進むフレーム数 (1x で毎秒 100 刻み)</translation>
    </message>
    <message>
        <source>A smaller or a larger step</source>
        <translation>ステップを小さく・大きく</translation>
    </message>
    <message>
        <source>One frame back (Left arrow)</source>
        <translation>1 フレーム戻る (←)</translation>
    </message>
    <message>
        <source>One frame forward (Right arrow)</source>
        <translation>1 フレーム進む (→)</translation>
    </message>
    <message>
        <source>Playback speed, 0.1x to 4x; at 1x the take plays at its own frame rate</source>
        <translation>再生速度 (0.1x ～ 4x)。1x でテイク本来のフレームレートで再生</translation>
    </message>
    <message>
        <source>Start again at the first frame after the last; off: stop at the last</source>
        <translation>最後のフレームの次は最初から再生。オフ: 最後で停止</translation>
    </message>
</context>
<context>
    <name>kinovo::CPlotChartView</name>
    <message>
        <source>Time (s)</source>
        <translation>時間 (秒)</translation>
    </message>
    <message>
        <source>Gait cycle (%)</source>
        <translation>歩行周期 (%)</translation>
    </message>
</context>
<context>
    <name>kinovo::CPlotsPane</name>
    <message>
        <source>Angles</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Gait model (CGM)</source>
        <translation>歩行モデル (CGM)</translation>
    </message>
    <message>
        <source>Marker position</source>
        <translation>マーカー位置</translation>
    </message>
    <message>
        <source>Joint speed</source>
        <translation>関節の速さ</translation>
    </message>
    <message>
        <source>Whole take</source>
        <translation>テイク全体</translation>
    </message>
    <message>
        <source>Angle (deg)</source>
        <translation>角度 (度)</translation>
    </message>
    <message>
        <source>Position (cm)</source>
        <translation>位置 (cm)</translation>
    </message>
    <message>
        <source>Speed (cm/s)</source>
        <translation>速さ (cm/s)</translation>
    </message>
    <message>
        <source> speed</source>
        <translation> の速さ</translation>
    </message>
    <message>
        <source>Analog channel</source>
        <translation>アナログチャンネル</translation>
    </message>
    <message>
        <source>Plate force</source>
        <translation>プレートの力</translation>
    </message>
    <message>
        <source>Gait cycle</source>
        <translation>歩行周期</translation>
    </message>
    <message>
        <source>The angles over each gait cycle, 0 to 100 % from a foot&apos;s strike to its next</source>
        <translation>各歩行周期の角度: 足の接地から次の接地までを 0 〜 100 % として</translation>
    </message>
    <message>
        <source>Force plate %1</source>
        <translation>フォースプレート %1</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Value (%1)</source>
        <translation>値 (%1)</translation>
    </message>
    <message>
        <source>Force (N)</source>
        <translation>力 (N)</translation>
    </message>
    <message>
        <source>Plate %1 %2</source>
        <translation>プレート %1 %2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2, %n cycles</source>
        <translation>
            <numerusform>%1: %2、%n 周期</numerusform>
        </translation>
    </message>
    <message>
        <source>No gait cycle: no foot strikes twice in the take&apos;s events or on its plates.</source>
        <translation>歩行周期がありません: テイクのイベントにもプレートにも、同じ足の 2 回の接地がありません。</translation>
    </message>
    <message>
        <source>%1 (detected)</source>
        <translation>%1（検出）</translation>
    </message>
    <message>
        <source>Left foot off: %1 %</source>
        <translation>左足の離地: %1 %</translation>
    </message>
    <message>
        <source>Right foot off: %1 %</source>
        <translation>右足の離地: %1 %</translation>
    </message>
</context>
<context>
    <name>kinovo::CReconstructionMenu</name>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Refined</source>
        <translation>精密</translation>
    </message>
    <message>
        <source>Gait model (CGM)</source>
        <translation>歩行モデル (CGM)</translation>
    </message>
    <message>
        <source>Reconstruction</source>
        <translation>再構成</translation>
    </message>
    <message>
        <source>Automatic (by the marker set)</source>
        <translation>自動 (マーカーセットで判断)</translation>
    </message>
    <message>
        <source>Residual report...</source>
        <translation>残差レポート...</translation>
    </message>
    <message>
        <source>Residual report</source>
        <translation>残差レポート</translation>
    </message>
    <message>
        <source>There is no residual report: the take on show was not solved by the refined method.</source>
        <translation>残差レポートはありません: 表示中のテイクは精密な方法で再構成されていません。</translation>
    </message>
</context>
<context>
    <name>kinovo::CSceneView</name>
    <message>
        <source>Force scale</source>
        <translation>力のスケール</translation>
    </message>
    <message>
        <source>Millimetres of arrow per newton:</source>
        <translation>1 ニュートンあたりの矢印の長さ (mm):</translation>
    </message>
    <message>
        <source>Hold Shift and drag to orbit (right button: pan, middle: zoom)</source>
        <translation>Shift を押しながらドラッグで回転 (右ボタン: 平行移動、中ボタン: ズーム)</translation>
    </message>
</context>
<context>
    <name>kinovo::CVideoExportDialog</name>
    <message>
        <source>Export video</source>
        <translation>動画の書き出し</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source> frames/s</source>
        <translation> フレーム/秒</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>サイズ:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>フレームレート:</translation>
    </message>
    <message>
        <source>MP4 video (*.mp4)</source>
        <translation>MP4 動画 (*.mp4)</translation>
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
        <translation>C3D ファイル</translation>
    </message>
    <message>
        <source>TRC files</source>
        <translation>TRC ファイル</translation>
    </message>
    <message>
        <source>Take texts</source>
        <translation>テイク テキスト</translation>
    </message>
</context>
<context>
    <name>kinovo::ExportPaths</name>
    <message>
        <source>Saved %1: %2 frames</source>
        <translation>%1 を保存しました: %2 フレーム</translation>
    </message>
</context>
<context>
    <name>kinovo::Landmark</name>
    <message>
        <source>anterior superior iliac spine</source>
        <comment>asis</comment>
        <translation>上前腸骨棘</translation>
    </message>
    <message>
        <source>posterior superior iliac spine</source>
        <comment>psis</comment>
        <translation>上後腸骨棘</translation>
    </message>
    <message>
        <source>sacrum, midway between the PSIS</source>
        <comment>sacrum</comment>
        <translation>仙骨 (左右の上後腸骨棘の中間)</translation>
    </message>
    <message>
        <source>top of the iliac crest</source>
        <comment>iliac_crest</comment>
        <translation>腸骨稜の頂部</translation>
    </message>
    <message>
        <source>ischial tuberosity</source>
        <comment>ischial_tuberosity</comment>
        <translation>坐骨結節</translation>
    </message>
    <message>
        <source>front of the pelvis midway between the anterior spines</source>
        <comment>pelvis_front</comment>
        <translation>骨盤前面 (左右の上前腸骨棘の中間)</translation>
    </message>
    <message>
        <source>marker on a wand over the sacrum</source>
        <comment>sacral_wand</comment>
        <translation>仙骨上のワンドのマーカー</translation>
    </message>
    <message>
        <source>numbered marker on the pelvis</source>
        <comment>pelvis_marker</comment>
        <translation>骨盤の番号付きマーカー</translation>
    </message>
    <message>
        <source>centre of the pelvis, above the hip joint centres</source>
        <comment>pelvis_centre</comment>
        <translation>骨盤の中心 (股関節中心の上)</translation>
    </message>
    <message>
        <source>midpoint of the hip joint centres (a pelvis segment origin)</source>
        <comment>hips_midpoint</comment>
        <translation>左右の股関節中心の中点 (骨盤セグメントの原点)</translation>
    </message>
    <message>
        <source>spinous process of the 7th cervical vertebra</source>
        <comment>c7</comment>
        <translation>第7頸椎棘突起</translation>
    </message>
    <message>
        <source>spinous process of the 2nd thoracic vertebra</source>
        <comment>t2</comment>
        <translation>第2胸椎棘突起</translation>
    </message>
    <message>
        <source>spinous process of the 4th thoracic vertebra</source>
        <comment>t4</comment>
        <translation>第4胸椎棘突起</translation>
    </message>
    <message>
        <source>spinous process of the 8th thoracic vertebra</source>
        <comment>t8</comment>
        <translation>第8胸椎棘突起</translation>
    </message>
    <message>
        <source>spinous process of the 10th thoracic vertebra</source>
        <comment>t10</comment>
        <translation>第10胸椎棘突起</translation>
    </message>
    <message>
        <source>spinous process of the 12th thoracic vertebra</source>
        <comment>t12</comment>
        <translation>第12胸椎棘突起</translation>
    </message>
    <message>
        <source>spinous process of the 3rd lumbar vertebra</source>
        <comment>l3</comment>
        <translation>第3腰椎棘突起</translation>
    </message>
    <message>
        <source>spinous process of the 5th lumbar vertebra</source>
        <comment>l5</comment>
        <translation>第5腰椎棘突起</translation>
    </message>
    <message>
        <source>jugular notch, where the clavicles meet the sternum</source>
        <comment>sternal_notch</comment>
        <translation>頸切痕 (鎖骨と胸骨の接するところ)</translation>
    </message>
    <message>
        <source>body of the sternum</source>
        <comment>sternum</comment>
        <translation>胸骨体</translation>
    </message>
    <message>
        <source>xiphoid process, the sternum&apos;s lower end</source>
        <comment>xiphoid</comment>
        <translation>剣状突起 (胸骨の下端)</translation>
    </message>
    <message>
        <source>marker anywhere on the scapula</source>
        <comment>scapula</comment>
        <translation>肩甲骨上の任意のマーカー</translation>
    </message>
    <message>
        <source>inferior angle of the scapula</source>
        <comment>scapula_inferior_angle</comment>
        <translation>肩甲骨下角</translation>
    </message>
    <message>
        <source>root of the spine of the scapula</source>
        <comment>scapula_spine_root</comment>
        <translation>肩甲棘の基部</translation>
    </message>
    <message>
        <source>acromial angle of the scapula</source>
        <comment>acromial_angle</comment>
        <translation>肩峰角</translation>
    </message>
    <message>
        <source>back, below the shoulder blade</source>
        <comment>back_side</comment>
        <translation>背中 (肩甲骨の下)</translation>
    </message>
    <message>
        <source>numbered marker on the thorax</source>
        <comment>thorax_marker</comment>
        <translation>胸郭の番号付きマーカー</translation>
    </message>
    <message>
        <source>side of the neck</source>
        <comment>neck_side</comment>
        <translation>首の側面</translation>
    </message>
    <message>
        <source>base of the neck, between C7 and the jugular notch (a neck joint)</source>
        <comment>neck_base</comment>
        <translation>首の付け根 (C7 と頸切痕の間、首の関節)</translation>
    </message>
    <message>
        <source>inner end of the shoulder girdle at the base of the neck, one point per side</source>
        <comment>collar</comment>
        <translation>首の付け根にある肩甲帯の内側端 (左右に 1 点ずつ)</translation>
    </message>
    <message>
        <source>a point inside the lower thorax</source>
        <comment>thorax_centre</comment>
        <translation>下部胸郭の内部の点</translation>
    </message>
    <message>
        <source>lower spine joint</source>
        <comment>spine_low</comment>
        <translation>脊柱の下部関節</translation>
    </message>
    <message>
        <source>middle spine joint</source>
        <comment>spine_middle</comment>
        <translation>脊柱の中部関節</translation>
    </message>
    <message>
        <source>upper spine joint (chest)</source>
        <comment>spine_upper</comment>
        <translation>脊柱の上部関節 (胸)</translation>
    </message>
    <message>
        <source>lower lumbar spine segment origin</source>
        <comment>lumbar_low</comment>
        <translation>腰椎下部セグメントの原点</translation>
    </message>
    <message>
        <source>upper lumbar spine segment origin</source>
        <comment>lumbar_upper</comment>
        <translation>腰椎上部セグメントの原点</translation>
    </message>
    <message>
        <source>lower thoracic spine segment origin</source>
        <comment>thoracic_low</comment>
        <translation>胸椎下部セグメントの原点</translation>
    </message>
    <message>
        <source>upper thoracic spine segment origin</source>
        <comment>thoracic_upper</comment>
        <translation>胸椎上部セグメントの原点</translation>
    </message>
    <message>
        <source>top of the head (vertex)</source>
        <comment>head_top</comment>
        <translation>頭頂</translation>
    </message>
    <message>
        <source>middle of the forehead</source>
        <comment>forehead</comment>
        <translation>額の中央</translation>
    </message>
    <message>
        <source>back of the head</source>
        <comment>back_of_head</comment>
        <translation>後頭部</translation>
    </message>
    <message>
        <source>chin</source>
        <comment>chin</comment>
        <translation>あご</translation>
    </message>
    <message>
        <source>temple</source>
        <comment>temple</comment>
        <translation>こめかみ</translation>
    </message>
    <message>
        <source>ear</source>
        <comment>ear</comment>
        <translation>耳</translation>
    </message>
    <message>
        <source>front of a head band, over the temple</source>
        <comment>front_head</comment>
        <translation>ヘッドバンドの前 (こめかみの上)</translation>
    </message>
    <message>
        <source>back of a head band</source>
        <comment>back_head</comment>
        <translation>ヘッドバンドの後ろ</translation>
    </message>
    <message>
        <source>one side of the head above the ear</source>
        <comment>head_side</comment>
        <translation>頭の片側 (耳の上)</translation>
    </message>
    <message>
        <source>numbered marker on the head</source>
        <comment>head_marker</comment>
        <translation>頭の番号付きマーカー</translation>
    </message>
    <message>
        <source>centre of the head (a head segment origin)</source>
        <comment>head_centre</comment>
        <translation>頭の中心 (頭部セグメントの原点)</translation>
    </message>
    <message>
        <source>head joint at the top of the neck</source>
        <comment>head_joint</comment>
        <translation>首の上端の頭の関節</translation>
    </message>
    <message>
        <source>acromion, at the acromioclavicular joint</source>
        <comment>acromion</comment>
        <translation>肩峰 (肩鎖関節)</translation>
    </message>
    <message>
        <source>front of the deltoid</source>
        <comment>anterior_deltoid</comment>
        <translation>三角筋の前面</translation>
    </message>
    <message>
        <source>back of the deltoid</source>
        <comment>posterior_deltoid</comment>
        <translation>三角筋の後面</translation>
    </message>
    <message>
        <source>numbered marker on the shoulder</source>
        <comment>shoulder_marker</comment>
        <translation>肩の番号付きマーカー</translation>
    </message>
    <message>
        <source>inner joint of the clavicle (a shoulder girdle segment origin)</source>
        <comment>clavicle_joint</comment>
        <translation>鎖骨の内側の関節 (肩甲帯セグメントの原点)</translation>
    </message>
    <message>
        <source>shoulder (glenohumeral) joint centre</source>
        <comment>shoulder_centre</comment>
        <translation>肩 (肩甲上腕) 関節中心</translation>
    </message>
    <message>
        <source>marker on the upper arm</source>
        <comment>upper_arm_marker</comment>
        <translation>上腕のマーカー</translation>
    </message>
    <message>
        <source>numbered marker of an upper arm cluster</source>
        <comment>upper_arm_cluster</comment>
        <translation>上腕クラスターの番号付きマーカー</translation>
    </message>
    <message>
        <source>lateral epicondyle of the humerus</source>
        <comment>lateral_humeral_epicondyle</comment>
        <translation>上腕骨外側上顆</translation>
    </message>
    <message>
        <source>medial epicondyle of the humerus</source>
        <comment>medial_humeral_epicondyle</comment>
        <translation>上腕骨内側上顆</translation>
    </message>
    <message>
        <source>olecranon</source>
        <comment>olecranon</comment>
        <translation>肘頭</translation>
    </message>
    <message>
        <source>elbow joint centre</source>
        <comment>elbow_centre</comment>
        <translation>肘関節中心</translation>
    </message>
    <message>
        <source>point on the humerus&apos;s lateral axis written by Plug-in Gait (HUL)</source>
        <comment>humerus_lateral_axis</comment>
        <translation>Plug-in Gait が書く上腕骨の外側軸上の点 (HUL)</translation>
    </message>
    <message>
        <source>marker on the forearm</source>
        <comment>forearm_marker</comment>
        <translation>前腕のマーカー</translation>
    </message>
    <message>
        <source>styloid process of the radius</source>
        <comment>radial_styloid</comment>
        <translation>橈骨茎状突起</translation>
    </message>
    <message>
        <source>styloid process of the ulna</source>
        <comment>ulnar_styloid</comment>
        <translation>尺骨茎状突起</translation>
    </message>
    <message>
        <source>head of the ulna</source>
        <comment>ulnar_head</comment>
        <translation>尺骨頭</translation>
    </message>
    <message>
        <source>thumb side of a wrist bar</source>
        <comment>wrist_bar_radial</comment>
        <translation>リストバーの親指側</translation>
    </message>
    <message>
        <source>little-finger side of a wrist bar</source>
        <comment>wrist_bar_ulnar</comment>
        <translation>リストバーの小指側</translation>
    </message>
    <message>
        <source>one marker on the back of the wrist</source>
        <comment>wrist_marker</comment>
        <translation>手首の甲側の 1 個のマーカー</translation>
    </message>
    <message>
        <source>wrist joint centre</source>
        <comment>wrist_centre</comment>
        <translation>手関節中心</translation>
    </message>
    <message>
        <source>back of the hand by the middle knuckle (third metacarpal head)</source>
        <comment>hand_dorsum</comment>
        <translation>中指の付け根の手の甲 (第3中手骨頭)</translation>
    </message>
    <message>
        <source>head of the second metacarpal</source>
        <comment>mc2_head</comment>
        <translation>第2中手骨頭</translation>
    </message>
    <message>
        <source>head of the fifth metacarpal</source>
        <comment>mc5_head</comment>
        <translation>第5中手骨頭</translation>
    </message>
    <message>
        <source>numbered marker on the hand</source>
        <comment>hand_marker</comment>
        <translation>手の番号付きマーカー</translation>
    </message>
    <message>
        <source>finger joint (a finger segment origin)</source>
        <comment>finger_joint</comment>
        <translation>指の関節 (指セグメントの原点)</translation>
    </message>
    <message>
        <source>end of the fingers</source>
        <comment>finger_tip</comment>
        <translation>指先</translation>
    </message>
    <message>
        <source>hip joint centre</source>
        <comment>hip_centre</comment>
        <translation>股関節中心</translation>
    </message>
    <message>
        <source>greater trochanter</source>
        <comment>greater_trochanter</comment>
        <translation>大転子</translation>
    </message>
    <message>
        <source>marker on the thigh, on the skin or a wand</source>
        <comment>thigh_marker</comment>
        <translation>大腿のマーカー (皮膚上またはワンド)</translation>
    </message>
    <message>
        <source>front marker of a thigh wand</source>
        <comment>thigh_wand_front</comment>
        <translation>大腿ワンドの前のマーカー</translation>
    </message>
    <message>
        <source>back marker of a thigh wand</source>
        <comment>thigh_wand_back</comment>
        <translation>大腿ワンドの後ろのマーカー</translation>
    </message>
    <message>
        <source>upper thigh marker</source>
        <comment>thigh_upper</comment>
        <translation>大腿上部のマーカー</translation>
    </message>
    <message>
        <source>front thigh marker</source>
        <comment>thigh_front</comment>
        <translation>大腿前面のマーカー</translation>
    </message>
    <message>
        <source>rear thigh marker</source>
        <comment>thigh_rear</comment>
        <translation>大腿後面のマーカー</translation>
    </message>
    <message>
        <source>numbered marker of a thigh cluster</source>
        <comment>thigh_cluster</comment>
        <translation>大腿クラスターの番号付きマーカー</translation>
    </message>
    <message>
        <source>lateral epicondyle of the femur</source>
        <comment>lateral_femoral_epicondyle</comment>
        <translation>大腿骨外側上顆</translation>
    </message>
    <message>
        <source>medial epicondyle of the femur</source>
        <comment>medial_femoral_epicondyle</comment>
        <translation>大腿骨内側上顆</translation>
    </message>
    <message>
        <source>patella</source>
        <comment>knee_cap</comment>
        <translation>膝蓋骨</translation>
    </message>
    <message>
        <source>marker on a wand at the knee</source>
        <comment>knee_wand</comment>
        <translation>膝のワンドのマーカー</translation>
    </message>
    <message>
        <source>marker of a knee alignment device (axis or arm)</source>
        <comment>knee_alignment</comment>
        <translation>膝アライメント装置のマーカー (軸またはアーム)</translation>
    </message>
    <message>
        <source>knee joint centre</source>
        <comment>knee_centre</comment>
        <translation>膝関節中心</translation>
    </message>
    <message>
        <source>tibial tuberosity</source>
        <comment>tibial_tuberosity</comment>
        <translation>脛骨粗面</translation>
    </message>
    <message>
        <source>head of the fibula</source>
        <comment>fibular_head</comment>
        <translation>腓骨頭</translation>
    </message>
    <message>
        <source>marker on the shank, on the skin or a wand</source>
        <comment>shank_marker</comment>
        <translation>下腿のマーカー (皮膚上またはワンド)</translation>
    </message>
    <message>
        <source>front marker of a shank wand</source>
        <comment>shank_wand_front</comment>
        <translation>下腿ワンドの前のマーカー</translation>
    </message>
    <message>
        <source>back marker of a shank wand</source>
        <comment>shank_wand_back</comment>
        <translation>下腿ワンドの後ろのマーカー</translation>
    </message>
    <message>
        <source>upper shank marker</source>
        <comment>shank_upper</comment>
        <translation>下腿上部のマーカー</translation>
    </message>
    <message>
        <source>front shank marker</source>
        <comment>shank_front</comment>
        <translation>下腿前面のマーカー</translation>
    </message>
    <message>
        <source>rear shank marker</source>
        <comment>shank_rear</comment>
        <translation>下腿後面のマーカー</translation>
    </message>
    <message>
        <source>numbered marker of a shank cluster</source>
        <comment>shank_cluster</comment>
        <translation>下腿クラスターの番号付きマーカー</translation>
    </message>
    <message>
        <source>lateral malleolus</source>
        <comment>lateral_malleolus</comment>
        <translation>外果</translation>
    </message>
    <message>
        <source>medial malleolus</source>
        <comment>medial_malleolus</comment>
        <translation>内果</translation>
    </message>
    <message>
        <source>ankle joint centre</source>
        <comment>ankle_centre</comment>
        <translation>足関節中心</translation>
    </message>
    <message>
        <source>back of the heel (calcaneus)</source>
        <comment>calcaneus</comment>
        <translation>かかとの後ろ (踵骨)</translation>
    </message>
    <message>
        <source>bottom of the heel</source>
        <comment>heel_bottom</comment>
        <translation>かかとの底</translation>
    </message>
    <message>
        <source>head of the first metatarsal</source>
        <comment>mt1_head</comment>
        <translation>第1中足骨頭</translation>
    </message>
    <message>
        <source>head of the second metatarsal</source>
        <comment>mt2_head</comment>
        <translation>第2中足骨頭</translation>
    </message>
    <message>
        <source>head of the fifth metatarsal</source>
        <comment>mt5_head</comment>
        <translation>第5中足骨頭</translation>
    </message>
    <message>
        <source>top of the midfoot</source>
        <comment>midfoot_top</comment>
        <translation>中足部の上面</translation>
    </message>
    <message>
        <source>lateral side of the midfoot</source>
        <comment>midfoot_lateral</comment>
        <translation>中足部の外側</translation>
    </message>
    <message>
        <source>toe marker over the forefoot</source>
        <comment>toe</comment>
        <translation>前足部の上のつま先マーカー</translation>
    </message>
    <message>
        <source>tip of the toes</source>
        <comment>toe_tip</comment>
        <translation>つま先の先端</translation>
    </message>
    <message>
        <source>lateral side of the forefoot</source>
        <comment>toe_lateral</comment>
        <translation>前足部の外側</translation>
    </message>
    <message>
        <source>medial side of the forefoot</source>
        <comment>toe_medial</comment>
        <translation>前足部の内側</translation>
    </message>
    <message>
        <source>numbered marker on the foot</source>
        <comment>foot_marker</comment>
        <translation>足の番号付きマーカー</translation>
    </message>
    <message>
        <source>toe joint (a toe segment origin)</source>
        <comment>toe_joint</comment>
        <translation>足指の関節 (足指セグメントの原点)</translation>
    </message>
    <message>
        <source>grip end of a racket or club</source>
        <comment>stick_grip</comment>
        <translation>ラケットやクラブのグリップ端</translation>
    </message>
    <message>
        <source>far end of a racket or club</source>
        <comment>stick_tip</comment>
        <translation>ラケットやクラブの先端</translation>
    </message>
    <message>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (no. %2)</source>
        <translation>%1 (%2 番)</translation>
    </message>
    <message>
        <source>%1 (%2, no. %3)</source>
        <translation>%1 (%2、%3 番)</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>用具</translation>
    </message>
    <message>
        <source>Pelvis</source>
        <translation>骨盤</translation>
    </message>
    <message>
        <source>Trunk</source>
        <translation>体幹</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>頭</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>左腕</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>右腕</translation>
    </message>
    <message>
        <source>Left hand</source>
        <translation>左手</translation>
    </message>
    <message>
        <source>Right hand</source>
        <translation>右手</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>左脚</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>右脚</translation>
    </message>
    <message>
        <source>Left foot</source>
        <translation>左足</translation>
    </message>
    <message>
        <source>Right foot</source>
        <translation>右足</translation>
    </message>
</context>
<context>
    <name>kinovo::Message</name>
    <message>
        <source>The operation gave no result.</source>
        <comment>no_result</comment>
        <translation>操作の結果が得られませんでした。</translation>
    </message>
    <message>
        <source>Take %1 is not available.</source>
        <comment>take_not_available</comment>
        <translation>テイク %1 はありません。</translation>
    </message>
    <message>
        <source>A file is being loaded: wait for it, or cancel it.</source>
        <comment>load_busy</comment>
        <translation>ファイルを読み込み中です。終わるまで待つか、キャンセルしてください。</translation>
    </message>
    <message>
        <source>The load was cancelled.</source>
        <comment>load_cancelled</comment>
        <translation>読み込みを取り消しました。</translation>
    </message>
    <message>
        <source>The take could not be found or read.</source>
        <comment>take_not_found</comment>
        <translation>テイクが見つからないか、読み込めませんでした。</translation>
    </message>
    <message>
        <source>The take holds no frame records: it is empty or not a take.</source>
        <comment>take_no_records</comment>
        <translation>テイクにフレームのレコードがありません。空のファイルか、テイクではありません。</translation>
    </message>
    <message>
        <source>The take holds only %1 frames; at least %2 are needed.</source>
        <comment>take_too_few_frames</comment>
        <translation>テイクのフレームは %1 個だけです。少なくとも %2 個必要です。</translation>
    </message>
    <message>
        <source>The take has no columns for the marker &quot;%1&quot;.</source>
        <comment>take_missing_marker</comment>
        <translation>テイクにマーカー &quot;%1&quot; の列がありません。</translation>
    </message>
    <message>
        <source>The take is too large to load.</source>
        <comment>take_too_large</comment>
        <translation>テイクが大きすぎて読み込めません。</translation>
    </message>
    <message>
        <source>A marker value in the %1-th row is not a finite number.</source>
        <comment>take_not_finite</comment>
        <translation>%1 行目のマーカーの値が有限の数ではありません。</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <comment>file_missing</comment>
        <translation>ファイル %1 は存在しません。</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: permission denied.</source>
        <comment>file_denied</comment>
        <translation>ファイル %1 を読み込めません: アクセス権がありません。</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <comment>file_unreadable_because</comment>
        <translation>ファイル %1 を読み込めません: %2。</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <comment>file_unreadable</comment>
        <translation>ファイル %1 を読み込めません。</translation>
    </message>
    <message>
        <source>The file %1 is too large to load.</source>
        <comment>file_too_large</comment>
        <translation>ファイル %1 は大きすぎて読み込めません。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <comment>file_is_folder</comment>
        <translation>%1 はファイルではなくフォルダーです。</translation>
    </message>
    <message>
        <source>The marker data is too large to load.</source>
        <comment>marker_data_too_large</comment>
        <translation>マーカーのデータが大きすぎて読み込めません。</translation>
    </message>
    <message>
        <source>Line 1 does not start with PathFileType: the file is not a TRC file.</source>
        <comment>trc_not_trc</comment>
        <translation>1 行目が PathFileType で始まっていません。TRC ファイルではありません。</translation>
    </message>
    <message>
        <source>The file ends before its header&apos;s keys and values (lines 2 and 3).</source>
        <comment>trc_no_header</comment>
        <translation>ヘッダーのキーと値 (2 行目と 3 行目) の前でファイルが終わっています。</translation>
    </message>
    <message>
        <source>The header (lines 2 and 3) gives no frame rate: DataRate is missing.</source>
        <comment>trc_no_data_rate</comment>
        <translation>ヘッダー (2 行目と 3 行目) にフレームレートがありません。DataRate がありません。</translation>
    </message>
    <message>
        <source>The header (lines 2 and 3) gives no frame rate: DataRate is %1.</source>
        <comment>trc_bad_data_rate</comment>
        <translation>ヘッダー (2 行目と 3 行目) にフレームレートがありません。DataRate が %1 です。</translation>
    </message>
    <message>
        <source>The unit %1 on line 3 is not one this program reads (mm, cm or m).</source>
        <comment>trc_unknown_unit</comment>
        <translation>3 行目の単位 %1 は読み込めません (mm、cm、m のみ)。</translation>
    </message>
    <message>
        <source>The file ends before line 4, which names the markers.</source>
        <comment>trc_no_name_line</comment>
        <translation>マーカー名の行 (4 行目) の前でファイルが終わっています。</translation>
    </message>
    <message>
        <source>Line 4 should name the markers after Frame# and Time; it starts %1.</source>
        <comment>trc_bad_name_line</comment>
        <translation>4 行目には Frame# と Time に続けてマーカー名が必要ですが、%1 で始まっています。</translation>
    </message>
    <message>
        <source>Lines 4 and 5 name no markers.</source>
        <comment>trc_no_markers</comment>
        <translation>4 行目と 5 行目にマーカーがありません。</translation>
    </message>
    <message>
        <source>The file has no frames after its header (line %1).</source>
        <comment>trc_no_frames</comment>
        <translation>ヘッダーの後 (%1 行目以降) にフレームがありません。</translation>
    </message>
    <message>
        <source>The file&apos;s %1 frames of %2 markers would need more values than its %3 bytes can hold.</source>
        <comment>trc_too_many_values</comment>
        <translation>%2 個のマーカーの %1 フレームには、ファイルの %3 バイトに収まらないほどの値が必要です。</translation>
    </message>
    <message>
        <source>Line %1: the frame number %2 is not a number.</source>
        <comment>trc_bad_frame_number</comment>
        <translation>%1 行目: フレーム番号 %2 が数値ではありません。</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3 is not a number.</source>
        <comment>trc_bad_value</comment>
        <translation>%1 行目 %2 列: %3 が数値ではありません。</translation>
    </message>
    <message>
        <source>The file is %1 bytes long, too short for a C3D file (its header alone is %2 bytes).</source>
        <comment>c3d_too_short</comment>
        <translation>ファイルは %1 バイトで、C3D ファイルとしては短すぎます (ヘッダーだけで %2 バイト)。</translation>
    </message>
    <message>
        <source>The header points to block %1 for the parameter section; it must come after the header.</source>
        <comment>c3d_parameters_in_header</comment>
        <translation>ヘッダーはパラメーター部をブロック %1 としていますが、ヘッダーより後でなければなりません。</translation>
    </message>
    <message>
        <source>The header points to block %1 for the parameter section, past the end of the %2-byte file.</source>
        <comment>c3d_parameters_past_end</comment>
        <translation>ヘッダーはパラメーター部をブロック %1 としていますが、%2 バイトのファイルの終わりより後です。</translation>
    </message>
    <message>
        <source>The parameter section names processor type %1, not Intel (84), DEC (85) or SGI/MIPS (86): the file is not a C3D file or is damaged.</source>
        <comment>c3d_bad_processor</comment>
        <translation>パラメーター部のプロセッサー種別が %1 で、Intel (84)、DEC (85)、SGI/MIPS (86) のどれでもありません。C3D ファイルではないか、壊れています。</translation>
    </message>
    <message>
        <source>The header&apos;s frame range (%1 to %2) is empty and no parameter gives the number of frames.</source>
        <comment>c3d_empty_frame_range</comment>
        <translation>ヘッダーのフレーム範囲 (%1 ～ %2) が空で、フレーム数を示すパラメーターもありません。</translation>
    </message>
    <message>
        <source>The file holds no 3-D points (POINT:USED is 0), only analog data.</source>
        <comment>c3d_no_points</comment>
        <translation>ファイルに 3 次元の点がありません (POINT:USED が 0)。アナログ データだけです。</translation>
    </message>
    <message>
        <source>The file holds no 3-D points, and the segment poses of its ROTATION group do not lie within it.</source>
        <comment>c3d_rotations_past_end</comment>
        <translation>ファイルに 3 次元の点がなく、ROTATION グループのセグメントの姿勢もファイルの中にありません。</translation>
    </message>
    <message>
        <source>The file holds no frames.</source>
        <comment>c3d_no_frames</comment>
        <translation>ファイルにフレームがありません。</translation>
    </message>
    <message>
        <source>The data section is said to start at block %1, inside the header or the parameter section.</source>
        <comment>c3d_data_in_header</comment>
        <translation>データ部の開始がブロック %1 とされていますが、ヘッダーかパラメーター部の中です。</translation>
    </message>
    <message>
        <source>The data section is said to start at block %1, past the end of the %2-byte file.</source>
        <comment>c3d_data_past_end</comment>
        <translation>データ部の開始がブロック %1 とされていますが、%2 バイトのファイルの終わりより後です。</translation>
    </message>
    <message>
        <source>The file declares %1 frames of %2 bytes from block %3, but only %4 bytes follow there: it is cut short or its counts are wrong.</source>
        <comment>c3d_cut_short</comment>
        <translation>ブロック %3 から %2 バイトのフレームが %1 個あるとされていますが、そこから後は %4 バイトしかありません。ファイルが途中で切れているか、数が誤っています。</translation>
    </message>
    <message>
        <source>The point unit &quot;%1&quot; is not one this program reads (mm, cm or m).</source>
        <comment>c3d_unknown_unit</comment>
        <translation>点の単位 &quot;%1&quot; は読み込めません (mm、cm、m のみ)。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a built-in mapping nor a mapping file.</source>
        <comment>mapping_neither</comment>
        <translation>&quot;%1&quot; は組み込みの対応づけでも対応づけファイルでもありません。</translation>
    </message>
    <message>
        <source>There is no built-in marker mapping named &apos;%1&apos;; the built-in mappings are %2.</source>
        <comment>mapping_no_built_in</comment>
        <translation>&apos;%1&apos; という組み込みのマーカー対応づけはありません。組み込みの対応づけ: %2</translation>
    </message>
    <message>
        <source>The marker mapping file &apos;%1&apos; does not exist or is not a file.</source>
        <comment>mapping_file_missing</comment>
        <translation>マーカー対応づけファイル &apos;%1&apos; は存在しないか、ファイルではありません。</translation>
    </message>
    <message>
        <source>The marker mapping file &apos;%1&apos; cannot be read.</source>
        <comment>mapping_file_unreadable</comment>
        <translation>マーカー対応づけファイル &apos;%1&apos; を読み込めません。</translation>
    </message>
    <message>
        <source>The marker mapping file &apos;%1&apos; is larger than 1 MiB: it is not a marker mapping.</source>
        <comment>mapping_file_too_large</comment>
        <translation>マーカー対応づけファイル &apos;%1&apos; が 1 MiB を超えています。マーカー対応づけではありません。</translation>
    </message>
    <message>
        <source>The marker mapping gives no marker: it has no line of the form target = expression.</source>
        <comment>mapping_empty</comment>
        <translation>マーカー対応づけからマーカーが得られません。「対象 = 式」の形の行がありません。</translation>
    </message>
    <message>
        <source>%1 gives no marker: it has no line of the form target = expression.</source>
        <comment>mapping_named_empty</comment>
        <translation>%1 からマーカーが得られません。「対象 = 式」の形の行がありません。</translation>
    </message>
    <message>
        <source>%1, line %2: %3.</source>
        <comment>mapping_named_line</comment>
        <translation>%1、%2 行目: %3。</translation>
    </message>
    <message>
        <source>line %1: %2.</source>
        <comment>mapping_line</comment>
        <translation>%1 行目: %2。</translation>
    </message>
    <message>
        <source>expected a target name at the start of the line, found %1</source>
        <comment>mapping_expected_target</comment>
        <translation>行頭に対象の名前が必要です (実際: %1)</translation>
    </message>
    <message>
        <source>unknown target &apos;%1&apos;: a target is a Kinovo marker name such as root or knee_left_in</source>
        <comment>mapping_unknown_target</comment>
        <translation>不明な対象 &apos;%1&apos;。対象は root や knee_left_in などの Kinovo のマーカー名です</translation>
    </message>
    <message>
        <source>expected &apos;=&apos; after &apos;%1&apos;, found %2</source>
        <comment>mapping_expected_equals</comment>
        <translation>&apos;%1&apos; の後に &apos;=&apos; が必要です (実際: %2)</translation>
    </message>
    <message>
        <source>unexpected character &apos;%1&apos;</source>
        <comment>mapping_unexpected_character</comment>
        <translation>予期しない文字 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected byte 0x%1</source>
        <comment>mapping_unexpected_byte</comment>
        <translation>予期しないバイト 0x%1</translation>
    </message>
    <message>
        <source>unexpected %1 after the expression</source>
        <comment>mapping_unexpected_after</comment>
        <translation>式の後に予期しない %1 があります</translation>
    </message>
    <message>
        <source>a quoted label is not closed</source>
        <comment>mapping_quote_not_closed</comment>
        <translation>引用符で囲んだラベルが閉じていません</translation>
    </message>
    <message>
        <source>an empty quoted label</source>
        <comment>mapping_empty_quote</comment>
        <translation>引用符で囲んだラベルが空です</translation>
    </message>
    <message>
        <source>the number %1 is out of range</source>
        <comment>mapping_number_out_of_range</comment>
        <translation>数値 %1 が範囲外です</translation>
    </message>
    <message>
        <source>mid( needs at least one marker</source>
        <comment>mapping_mid_empty</comment>
        <translation>mid( にはマーカーが 1 つ以上必要です</translation>
    </message>
    <message>
        <source>mid( takes markers, not numbers</source>
        <comment>mapping_mid_numbers</comment>
        <translation>mid( に指定できるのは数値ではなくマーカーです</translation>
    </message>
    <message>
        <source>expected &apos;,&apos; or &apos;)&apos; in mid(, found %1</source>
        <comment>mapping_mid_separator</comment>
        <translation>mid( の中に &apos;,&apos; か &apos;)&apos; が必要です (実際: %1)</translation>
    </message>
    <message>
        <source>expected &apos;)&apos;, found %1</source>
        <comment>mapping_expected_close</comment>
        <translation>&apos;)&apos; が必要です (実際: %1)</translation>
    </message>
    <message>
        <source>expected a marker label, a number, mid( or (, found %1</source>
        <comment>mapping_expected_operand</comment>
        <translation>マーカーのラベル、数値、mid(、( のどれかが必要です (実際: %1)</translation>
    </message>
    <message>
        <source>the expression nests deeper than 32 levels</source>
        <comment>mapping_too_deep</comment>
        <translation>式の入れ子が 32 段を超えています</translation>
    </message>
    <message>
        <source>cannot divide by a marker</source>
        <comment>mapping_divide_by_marker</comment>
        <translation>マーカーで割ることはできません</translation>
    </message>
    <message>
        <source>division by zero</source>
        <comment>mapping_division_by_zero</comment>
        <translation>0 で割っています</translation>
    </message>
    <message>
        <source>two markers cannot be multiplied</source>
        <comment>mapping_markers_multiplied</comment>
        <translation>マーカーどうしを掛けることはできません</translation>
    </message>
    <message>
        <source>a number cannot be added to a marker</source>
        <comment>mapping_number_added_to_marker</comment>
        <translation>マーカーに数値を足すことはできません</translation>
    </message>
    <message>
        <source>the expression is a number, not a marker</source>
        <comment>mapping_number_not_marker</comment>
        <translation>式がマーカーではなく数値になっています</translation>
    </message>
    <message>
        <source>a weight is too large to compute</source>
        <comment>mapping_weight_too_large</comment>
        <translation>重みが大きすぎて計算できません</translation>
    </message>
    <message>
        <source>the weights add up to %1, not 1</source>
        <comment>mapping_weights_sum</comment>
        <translation>重みの合計が 1 ではなく %1 です</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is given twice (first on line %2)</source>
        <comment>mapping_given_twice</comment>
        <translation>&apos;%1&apos; が 2 回指定されています (最初は %2 行目)</translation>
    </message>
    <message>
        <source>the end of the line</source>
        <comment>mapping_end_of_line</comment>
        <translation>行末</translation>
    </message>
    <message>
        <source>The %1 %2 has only its lateral marker, and the limb never bends enough to show its flexion axis.</source>
        <comment>refined_lateral_only</comment>
        <translation>%1%2には外側のマーカーしかなく、屈曲の軸がわかるほど肢が曲がっていません。</translation>
    </message>
    <message>
        <source>The %1 hip moves too little to find its centre from the motion, and the regression needs both anterior superior iliac spines with both posterior ones or the sacrum.</source>
        <comment>refined_hip_regression</comment>
        <translation>%1股関節は動きが小さすぎて動きから中心を求められません。回帰式には左右の上前腸骨棘と、左右の上後腸骨棘または仙骨のマーカーが必要です。</translation>
    </message>
    <message>
        <source>The %1 shoulder needs its acromion marker.</source>
        <comment>refined_no_acromion</comment>
        <translation>%1肩には肩峰のマーカーが必要です。</translation>
    </message>
    <message>
        <source>The %1 %2 marker is missing.</source>
        <comment>refined_marker_missing</comment>
        <translation>%1%2のマーカーがありません。</translation>
    </message>
    <message>
        <source>The pelvis cannot be followed: it needs both anterior superior iliac spines with both posterior ones or the sacrum, or a marker between the anterior spines with both posterior ones, recorded together in some frames.</source>
        <comment>refined_no_pelvis</comment>
        <translation>骨盤を追跡できません。左右の上前腸骨棘と左右の上後腸骨棘または仙骨、あるいは上前腸骨棘の間のマーカーと左右の上後腸骨棘が、いくつかのフレームでそろって記録されている必要があります。</translation>
    </message>
    <message>
        <source>The thorax cannot be followed: it needs C7 and the sternal notch, with a marker on the sternum and one on the thoracic spine (or a point between them), recorded together in some frames.</source>
        <comment>refined_no_thorax</comment>
        <translation>胸郭を追跡できません。C7 と胸骨上切痕、および胸骨と胸椎のマーカー (またはその間の点) が、いくつかのフレームでそろって記録されている必要があります。</translation>
    </message>
    <message>
        <source>The segments could not be measured: no frame has every joint centre.</source>
        <comment>refined_not_measured</comment>
        <translation>セグメントを測れませんでした。すべての関節中心がそろったフレームがありません。</translation>
    </message>
    <message>
        <source>The take has no frame rate, so its markers cannot be filtered.</source>
        <comment>low_pass_no_frame_rate</comment>
        <translation>テイクにフレームレートがないため、マーカーをフィルターにかけられません。</translation>
    </message>
    <message>
        <source>The low-pass cut-off of %1 Hz is refused: at %2 frames per second it must be above 0 and at most %3 Hz (0.45 x the frame rate).</source>
        <comment>low_pass_refused</comment>
        <translation>ローパスの遮断周波数 %1 Hz は使えません。毎秒 %2 フレームでは、0 より大きく %3 Hz (フレームレートの 0.45 倍) 以下でなければなりません。</translation>
    </message>
    <message>
        <source>left</source>
        <comment>word_left</comment>
        <translation>左</translation>
    </message>
    <message>
        <source>right</source>
        <comment>word_right</comment>
        <translation>右</translation>
    </message>
    <message>
        <source>knee</source>
        <comment>word_knee</comment>
        <translation>膝</translation>
    </message>
    <message>
        <source>ankle</source>
        <comment>word_ankle</comment>
        <translation>足首</translation>
    </message>
    <message>
        <source>elbow</source>
        <comment>word_elbow</comment>
        <translation>肘</translation>
    </message>
    <message>
        <source>wrist</source>
        <comment>word_wrist</comment>
        <translation>手首</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not of the form NAME=VALUE (for example LKneeWidth=105).</source>
        <comment>parameter_not_assignment</comment>
        <translation>&quot;%1&quot; は 名前=値 の形 (例: LKneeWidth=105) ではありません。</translation>
    </message>
    <message>
        <source>The value of %1, &quot;%2&quot;, is not a number.</source>
        <comment>parameter_not_number</comment>
        <translation>%1 の値 &quot;%2&quot; が数値ではありません。</translation>
    </message>
    <message>
        <source>The model has no subject parameter named %1.</source>
        <comment>parameter_unknown</comment>
        <translation>モデルに %1 という被験者パラメーターはありません。</translation>
    </message>
    <message>
        <source>The body is left out: the landmark file &quot;%1&quot; cannot be read.</source>
        <comment>body_landmarks_unreadable</comment>
        <translation>体は表示しません: ランドマーク ファイル &quot;%1&quot; を読み込めません。</translation>
    </message>
    <message>
        <source>The body is left out: the body mesh &quot;%1&quot; cannot be read or used.</source>
        <comment>body_mesh_unusable</comment>
        <translation>体は表示しません: 体のメッシュ &quot;%1&quot; を読み込めないか、使えません。</translation>
    </message>
    <message>
        <source>A part of the picture could not be drawn: %1.</source>
        <comment>picture_not_drawn</comment>
        <translation>画像の一部を描画できませんでした: %1。</translation>
    </message>
    <message>
        <source>The picture could not be copied to the clipboard.</source>
        <comment>picture_not_copied</comment>
        <translation>画像をクリップボードにコピーできませんでした。</translation>
    </message>
    <message>
        <source>There is no motion to measure angles on: choose a take first.</source>
        <comment>angles_no_motion</comment>
        <translation>角度を測るモーションがありません。先にテイクを選んでください。</translation>
    </message>
    <message>
        <source>The motion is not one of the 24-joint skeleton: its joint angles cannot be measured.</source>
        <comment>angles_not_skeleton</comment>
        <translation>モーションが 24 関節のスケルトンのものではないため、関節角度を測れません。</translation>
    </message>
    <message>
        <source>There is no motion to film: choose a take first.</source>
        <comment>video_no_motion</comment>
        <translation>動画にするモーションがありません。先にテイクを選んでください。</translation>
    </message>
    <message>
        <source>The frames to film are outside the take (it has %1 frames).</source>
        <comment>video_frames_outside</comment>
        <translation>動画にするフレームがテイクの範囲外です (テイクは %1 フレーム)。</translation>
    </message>
    <message>
        <source>The video size %1 x %2 is out of range (2 to %3 pixels a side).</source>
        <comment>video_size_out_of_range</comment>
        <translation>動画のサイズ %1 x %2 が範囲外です (1 辺 2 ～ %3 ピクセル)。</translation>
    </message>
    <message>
        <source>The video size %1 x %2 must be even on both sides.</source>
        <comment>video_size_odd</comment>
        <translation>動画のサイズ %1 x %2 は縦横とも偶数でなければなりません。</translation>
    </message>
    <message>
        <source>The video frame rate must be above 0 and at most 1000 frames a second.</source>
        <comment>video_frame_rate</comment>
        <translation>動画のフレームレートは 0 より大きく、毎秒 1000 フレーム以下でなければなりません。</translation>
    </message>
    <message>
        <source>The graphics for the video could not be set up: %1.</source>
        <comment>video_graphics</comment>
        <translation>動画用のグラフィックスを準備できませんでした: %1。</translation>
    </message>
    <message>
        <source>Frame %1 could not be drawn.</source>
        <comment>video_frame_not_drawn</comment>
        <translation>フレーム %1 を描画できませんでした。</translation>
    </message>
    <message>
        <source>The video export was cancelled.</source>
        <comment>video_cancelled</comment>
        <translation>動画の書き出しを取り消しました。</translation>
    </message>
    <message>
        <source>This system&apos;s FFmpeg has no H.264 encoder: no video can be made.</source>
        <comment>video_no_encoder</comment>
        <translation>このシステムの FFmpeg には H.264 エンコーダーがないため、動画を作れません。</translation>
    </message>
    <message>
        <source>Cannot write the video &quot;%1&quot;: %2</source>
        <comment>video_cannot_write</comment>
        <translation>動画 &quot;%1&quot; を書き込めません: %2</translation>
    </message>
    <message>
        <source>the encoder refused a picture (%1)</source>
        <comment>video_encoder_refused</comment>
        <translation>エンコーダーが画像を受け付けませんでした (%1)</translation>
    </message>
    <message>
        <source>the encoder failed (%1)</source>
        <comment>video_encoder_failed</comment>
        <translation>エンコーダーが失敗しました (%1)</translation>
    </message>
    <message>
        <source>no MP4 writer (%1)</source>
        <comment>video_no_mp4_writer</comment>
        <translation>MP4 を書き出せません (%1)</translation>
    </message>
    <message>
        <source>the H.264 encoder could not start (%1)</source>
        <comment>video_encoder_not_started</comment>
        <translation>H.264 エンコーダーを開始できませんでした (%1)</translation>
    </message>
    <message>
        <source>no conversion to YUV 4:2:0</source>
        <comment>video_no_conversion</comment>
        <translation>YUV 4:2:0 に変換できません</translation>
    </message>
    <message>
        <source>no picture, or the video is already finished</source>
        <comment>video_no_picture</comment>
        <translation>画像がないか、動画はすでに書き終えています</translation>
    </message>
    <message>
        <source>out of memory</source>
        <comment>video_out_of_memory</comment>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <comment>cannot_write</comment>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <comment>system_no_such_file</comment>
        <translation>そのようなファイルやディレクトリはありません</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <comment>system_permission_denied</comment>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <comment>system_is_a_directory</comment>
        <translation>ディレクトリです</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <comment>system_not_a_directory</comment>
        <translation>ディレクトリではありません</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <comment>system_no_space</comment>
        <translation>デバイスに空き領域がありません</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <comment>system_read_only</comment>
        <translation>読み取り専用のファイル システムです</translation>
    </message>
    <message>
        <source>The body is left out: the subject was not measured.</source>
        <comment>body_not_measured</comment>
        <translation>体は表示しません: 被験者が測定されていません。</translation>
    </message>
    <message>
        <source>There is no motion to export.</source>
        <comment>gltf_no_motion</comment>
        <translation>書き出すモーションがありません。</translation>
    </message>
    <message>
        <source>The motion does not fit the skeleton: the skeleton has %1 joints and the motion %2.</source>
        <comment>gltf_motion_mismatch</comment>
        <translation>モーションがスケルトンに合いません。スケルトンの関節は %1 個、モーションは %2 個です。</translation>
    </message>
    <message>
        <source>The motion has no frame rate.</source>
        <comment>gltf_no_frame_rate</comment>
        <translation>モーションにフレームレートがありません。</translation>
    </message>
    <message>
        <source>The motion&apos;s root position at frame %1 is no number.</source>
        <comment>gltf_root_not_number</comment>
        <translation>フレーム %1 のモーションのルート位置が数値ではありません。</translation>
    </message>
    <message>
        <source>The solved flags cover %1 frames and the motion has %2.</source>
        <comment>gltf_solved_flags</comment>
        <translation>解けたフレームの印は %1 フレーム分ですが、モーションは %2 フレームです。</translation>
    </message>
    <message>
        <source>No frame of the motion was solved: there is nothing to export.</source>
        <comment>gltf_nothing_solved</comment>
        <translation>モーションに解けたフレームがひとつもないため、書き出すものがありません。</translation>
    </message>
    <message>
        <source>There is not enough memory to export the motion as glTF.</source>
        <comment>gltf_out_of_memory</comment>
        <translation>モーションを glTF に書き出すにはメモリが足りません。</translation>
    </message>
    <message>
        <source>The motion is too long for glTF&apos;s times: frame %1 would fall at the same time as the frame before it.</source>
        <comment>gltf_times_too_long</comment>
        <translation>モーションが長すぎて glTF の時刻で表せません。フレーム %1 が前のフレームと同じ時刻になります。</translation>
    </message>
    <message>
        <source>The motion is too long for one glTF file: it would take %1 MB, and a glTF binary file holds at most 4 GB.</source>
        <comment>gltf_file_too_large</comment>
        <translation>モーションが長すぎて 1 つの glTF ファイルに収まりません。%1 MB になりますが、glTF のバイナリ ファイルは 4 GB までです。</translation>
    </message>
    <message>
        <source>The body mesh cannot be exported: %1.</source>
        <comment>gltf_body_unusable</comment>
        <translation>体のメッシュを書き出せません: %1。</translation>
    </message>
    <message>
        <source>its vertex arrays differ in length or are empty</source>
        <comment>gltf_body_arrays</comment>
        <translation>頂点の配列の長さがそろっていないか、空です</translation>
    </message>
    <message>
        <source>a vertex&apos;s position is no number</source>
        <comment>gltf_body_position</comment>
        <translation>頂点の位置が数値ではありません</translation>
    </message>
    <message>
        <source>its indices do not make whole triangles</source>
        <comment>gltf_body_indices</comment>
        <translation>インデックスが三角形の組になっていません</translation>
    </message>
    <message>
        <source>a triangle names a vertex it does not have</source>
        <comment>gltf_body_triangle_vertex</comment>
        <translation>三角形がメッシュにない頂点を指しています</translation>
    </message>
    <message>
        <source>a part does not cover whole triangles of the mesh</source>
        <comment>gltf_body_part</comment>
        <translation>パーツがメッシュの三角形を丸ごと覆っていません</translation>
    </message>
    <message>
        <source>no part has a triangle</source>
        <comment>gltf_body_no_triangle</comment>
        <translation>三角形を持つパーツがありません</translation>
    </message>
    <message>
        <source>a vertex has a weight that is negative or no number</source>
        <comment>gltf_body_weight</comment>
        <translation>頂点の重みが負か、数値ではありません</translation>
    </message>
    <message>
        <source>a vertex is bound to a joint the skeleton does not have</source>
        <comment>gltf_body_joint</comment>
        <translation>頂点がスケルトンにない関節に結び付いています</translation>
    </message>
    <message>
        <source>a vertex is bound to no joint</source>
        <comment>gltf_body_unbound</comment>
        <translation>頂点がどの関節にも結び付いていません</translation>
    </message>
    <message>
        <source>The file has no subject &quot;%1&quot;; its subjects are %2.</source>
        <comment>subject_missing</comment>
        <translation>ファイルに被験者 &quot;%1&quot; はいません。被験者: %2。</translation>
    </message>
    <message>
        <source>none recognised</source>
        <comment>subjects_none</comment>
        <translation>認識できたものはありません</translation>
    </message>
    <message>
        <source>the marker set has no joint centres</source>
        <comment>method_no_joint_centres</comment>
        <translation>マーカーセットに関節中心がありません</translation>
    </message>
    <message>
        <source>the marker set is Plug-in Gait</source>
        <comment>method_plug_in_gait</comment>
        <translation>マーカーセットが Plug-in Gait です</translation>
    </message>
    <message>
        <source>the marker set does not cover the whole body</source>
        <comment>method_partial_set</comment>
        <translation>マーカーセットが全身をカバーしていません</translation>
    </message>
    <message>
        <source>the file gives its segments&apos; poses</source>
        <comment>method_segment_poses</comment>
        <translation>ファイルが各セグメントの姿勢を持っています</translation>
    </message>
    <message>
        <source>The body cannot be measured: at frame %1 its markers all lie at one point.</source>
        <comment>classic_no_size</comment>
        <translation>体を計測できません: フレーム %1 でマーカーがすべて1点に重なっています。</translation>
    </message>
    <message>
        <source>All %1 of the file&apos;s points are a model&apos;s outputs listed under %2, not marker positions: the file holds no markers.</source>
        <comment>c3d_only_model_outputs</comment>
        <translation>ファイルの %1 個の点はすべて %2 に挙げられたモデルの出力で、マーカーの位置ではありません: ファイルにマーカーがありません。</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: it changed while it was read.</source>
        <comment>file_changed_while_read</comment>
        <translation>ファイル %1 を読み込めません: 読み込み中にファイルが変わりました。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is read as a marker label, not as a number (a mapping&apos;s numbers are finite and written with digits), so %2</source>
        <comment>mapping_label_like_number</comment>
        <translation>&apos;%1&apos; は数ではなくマーカーのラベルとして読まれます (マッピングの数は有限で、数字で書きます)。そのため %2</translation>
    </message>
    <message>
        <source>The body is left out: the landmark file &quot;%1&quot; %2</source>
        <comment>body_landmarks_refused</comment>
        <translation>体は表示しません: ランドマーク ファイル &quot;%1&quot; は %2</translation>
    </message>
    <message>
        <source>does not hold the sixteen landmarks.</source>
        <comment>landmarks_incomplete</comment>
        <translation>16 個のランドマークがそろっていません。</translation>
    </message>
    <message>
        <source>gives a value that is not a finite number on line %1: &quot;%2&quot;.</source>
        <comment>landmarks_not_finite</comment>
        <translation>%1 行目に有限の数でない値 &quot;%2&quot; があります。</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <comment>write_to_folder</comment>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <comment>write_to_socket</comment>
        <translation>ファイルではなくソケットです</translation>
    </message>
    <message>
        <source>it is written twice, as %1 too</source>
        <comment>write_twice</comment>
        <translation>%1 としても書き込まれます</translation>
    </message>
    <message>
        <source>it is an input of this run</source>
        <comment>write_over_input</comment>
        <translation>この実行の入力ファイルです</translation>
    </message>
    <message>
        <source>The label &quot;%1&quot; cannot be written in a marker mapping: it is empty or holds a line break.</source>
        <comment>mapping_label_unwritable</comment>
        <translation>ラベル &quot;%1&quot; はマーカー対応づけに書けません: 空か、改行を含んでいます。</translation>
    </message>
</context>
<context>
    <name>kinovo::TakeMenu</name>
    <message>
        <source>フォアハンド - その1</source>
        <translation>フォアハンド - その1</translation>
    </message>
    <message>
        <source>フォアハンド - その2</source>
        <translation>フォアハンド - その2</translation>
    </message>
    <message>
        <source>バックハンド - その1</source>
        <translation>バックハンド - その1</translation>
    </message>
    <message>
        <source>バックハンド - その2</source>
        <translation>バックハンド - その2</translation>
    </message>
    <message>
        <source>ボレー - その1</source>
        <translation>ボレー - その1</translation>
    </message>
    <message>
        <source>ボレー - その2</source>
        <translation>ボレー - その2</translation>
    </message>
    <message>
        <source>スマッシュ - その1</source>
        <translation>スマッシュ - その1</translation>
    </message>
    <message>
        <source>スマッシュ - その2</source>
        <translation>スマッシュ - その2</translation>
    </message>
    <message>
        <source>サーブ - その1</source>
        <translation>サーブ - その1</translation>
    </message>
    <message>
        <source>サーブ - その2</source>
        <translation>サーブ - その2</translation>
    </message>
</context>
</TS>
