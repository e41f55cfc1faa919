#pragma once
#include <QList>
#include <QString>

// A named layout model of the models folder.
struct TModeleListe
{
    QString nom;
    // The folder as given followed by the file's name.
    QString fichier;
};

// The models of `rep` (a folder with its final separator) that have a
// name, in the order of their file names: the files whose extension is
// "PCG" in any letter case, hidden and system files included. None when
// the folder is missing.
QList<TModeleListe> ListeModeles(const QString& rep);
