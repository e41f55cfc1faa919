/*
 * Adds, finds and removes named fields, stamping FDateModif after a change. Names are stored as
 * ANSI bytes and converted back to be compared without regard to case.
 */
#include "base/tlfieldmps.h"

#include "platform/ansicodec.h"

int TLFieldMPS::Add(const QString& fieldName, const QString& valeur, bool isIdent)
{
    // A refused name returns before the stamp, so FDateModif still tells the last real change.
    if (!FAddSameFieldname && IndexOfFieldName(fieldName) >= 0)
        return -1;
    const int index = TObjectList<TfieldMPS>::Add(
        std::make_unique<TfieldMPS>(ToAnsi(fieldName), ToAnsi(valeur), isIdent, FOwner));
    FDateModif = QDateTime::currentDateTime();
    return index;
}

int TLFieldMPS::IndexOfFieldName(const QString& fieldName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FromAnsi(Items(i)->FieldName()).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TLFieldMPS::Clear()
{
    TObjectList<TfieldMPS>::Clear();
    FDateModif = QDateTime::currentDateTime();
}

void TLFieldMPS::Delete(int index)
{
    TObjectList<TfieldMPS>::Delete(index);
    FDateModif = QDateTime::currentDateTime();
}
