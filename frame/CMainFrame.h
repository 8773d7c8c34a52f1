/*
 * Declares a window that holds its settings by reference and its document by plain pointer,
 * deleting neither, so both must outlive any use through it.
 */
#pragma once

#include <QMainWindow>

class AppSettingsStore;
class CQueueDoc;
class CQueueView;

// The main window around the queue view.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(AppSettingsStore& settings, CQueueDoc* document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQueueView* queueView() const { return m_view; }
    CQueueDoc* document() const { return m_document; }

private:
    AppSettingsStore& m_settings;
    CQueueDoc* m_document;
    CQueueView* m_view;
};
