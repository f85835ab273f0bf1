// The application object: starts the viewer (settings key, document, main frame with its view and
// bars, a take file named on the command line) and shuts it down in order.
#pragma once

#include <QStringList>
#include <memory>

namespace kinovo {

class CMainDoc;
class CMainFrame;

class CKinovoApp {
public:
    // The key under which the application keeps its settings.
    static constexpr const char* kSettingsKey =
        "アプリケーション ウィザードで生成されたローカル アプリケーション";

    CKinovoApp();
    ~CKinovoApp();

    // Start-up; false ends the program at once. arguments are the command line's, without the
    // program name: a single file argument is opened as a take.
    bool InitInstance(const QStringList& arguments);

    // Shut-down: the frame and its view first, then the document; the settings are saved.
    void ExitInstance();

    CMainDoc* Document() const { return m_pDocument.get(); }
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

private:
    std::unique_ptr<CMainDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

}  // namespace kinovo
