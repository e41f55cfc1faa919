#pragma once
#include "platform/tobject.h"

#include <QString>

// Items of object lists that pair a number with (for TUnEntChaine) a text.
class TUnEntier : public TObject
{
public:
    explicit TUnEntier(qint32 entier) : FEntier(entier) {}
    QString ClassName() const override { return QStringLiteral("TUnEntier"); }
    qint32 Entier() const { return FEntier; }

protected:
    qint32 FEntier;
};

class TUnEntChaine : public TUnEntier
{
public:
    TUnEntChaine(qint32 entier, const QString& chaine) : TUnEntier(entier), FChaine(chaine) {}
    QString ClassName() const override { return QStringLiteral("TUnEntChaine"); }
    const QString& Chaine() const { return FChaine; }

protected:
    QString FChaine;
};
