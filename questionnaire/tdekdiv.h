#pragma once
#include <QString>
#include <QtGlobal>

class TStream;

// A finding attached to one answer of a question.
class TDekdiv
{
public:
    QString FConstat;     // property Cons
    QString FObservation; // property Obs
    quint8 FNiveau = 0;   // property Niv

    const QString& Cons() const { return FConstat; }
    const QString& Obs() const { return FObservation; }
    quint8 Niv() const { return FNiveau; }

    // Definition blocks below version 2 hold ANSI texts, later ones UTF-8.
    void SaveToStream(TStream& flx, qint32 versionQ) const;
    void LoadFromStream(TStream& flx, qint32 versionQ);
    void Assign(const TDekdiv* source);
    bool operator==(const TDekdiv&) const = default;
};
