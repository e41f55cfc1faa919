#pragma once
#include <QObject>

// The non-visual container of the printer layer's dialogs, created at
// start-up right after the main window.
class TDataModule1 : public QObject
{
    Q_OBJECT

public:
    explicit TDataModule1(QObject* parent = nullptr);
};
