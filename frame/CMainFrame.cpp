/*
 * Gives the window its title, size and a central queue view that shares its settings;
 * setCentralWidget takes ownership of the view.
 */
#include "frame/CMainFrame.h"

#include "app/AppSettingsStore.h"
#include "queue/CQueueView.h"
#include "res/AppStrings.h"

CMainFrame::CMainFrame(AppSettingsStore& settings, CQueueDoc* document, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_document(document) {
    setWindowTitle(Strings::szAppTitle);
    m_view = new CQueueView(settings, this);
    setCentralWidget(m_view);
    resize(720, 420);
}

CMainFrame::~CMainFrame() = default;
