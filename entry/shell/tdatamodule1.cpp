#include "entry/shell/tdatamodule1.h"

TDataModule1::TDataModule1(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule1"));
}

TDataModule1::~TDataModule1()
{
    // Before the application goes: a printer job still open is ended.
    LibereImprimanteCourante();
}
