#pragma once
#include <QString>
#include <QStringList>

// The files a document uses (pictures, scripts, style sheets, models, an
// attached document...) copied into the document's folder when it is saved.
// Every one of those copies goes through here and each copy not made is kept
// with its reason, so that the save can tell the designer which files its
// pages will miss instead of telling a save as whole.
class TCopiesRessources
{
public:
    // Copies `source` to `destination`, the destination's name taken as it
    // is (a link, a second name of a file, a pipe or a folder there is
    // refused, whatever it leads to untouched). `ecraser` false keeps a
    // regular file of one name already there as the resource's copy. A
    // source that is no file is nothing to copy. True when the file was
    // copied now (or both names are one file); a copy not made is gathered
    // with its reason.
    bool Copie(const QString& source, const QString& destination, bool ecraser);
    // The same into `dossier`, under the source's own name.
    bool CopieDans(const QString& source, const QString& dossier, bool ecraser);

    // One text per file not copied, each naming it and saying why.
    const QStringList& NonCopiees() const { return FNonCopiees; }
    // What the designer is told when a file was not copied ("" when every
    // copy was made): each file and why, and what to do.
    QString Message() const;

private:
    QStringList FNonCopiees;
};
