#pragma once
#include <QString>

// The answers the helper program stores as respondent n (1-based).
struct ReponsesAjouteur
{
    explicit ReponsesAjouteur(qint32 n)
        : nom(QStringLiteral("nom%1").arg(n)), age(QString::number(n % 150)), sexe(QString::number(1 + n % 2))
    {
    }
    QString nom;
    QString age;
    QString sexe;
};
