#pragma once
#include "entry/screens/tmarlprinter.h"

#include <QObject>

// The non-visual container of the printer layer's dialogs, created at
// start-up right after the main window. The program's printer goes with it.
class TDataModule1 : public QObject
{
    Q_OBJECT

public:
    explicit TDataModule1(QObject* parent = nullptr);
    ~TDataModule1() override;

    TSPrinterSetupDialog SPrinterSetupDialog1;
    TSPrintDialog PrintDialog1;
};
