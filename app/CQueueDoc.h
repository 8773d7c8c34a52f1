#pragma once

#include <QObject>

// The document of the single main window. It holds no queue data: the queue lives in the
// view's list.
class CQueueDoc : public QObject {
    Q_OBJECT
public:
    explicit CQueueDoc(QObject* parent = nullptr);
    ~CQueueDoc() override;
};
