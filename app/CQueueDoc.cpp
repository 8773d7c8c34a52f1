/*
 * Passes the parent to QObject, which then deletes the document with it.
 */
#include "app/CQueueDoc.h"

CQueueDoc::CQueueDoc(QObject* parent) : QObject(parent) {}

CQueueDoc::~CQueueDoc() = default;
