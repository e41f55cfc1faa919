#pragma once
#include "entry/options/tablelookup.h"

#include <memory>
#include <QFile>
#include <QString>
#include <vector>

// A dBASE table (".dbf", levels III to 5: 32-byte header, 32-byte field
// descriptors ended by 0x0D, fixed-size records led by a deletion mark),
// read record by record from the file; texts in the ANSI code page.
// Deleted records are skipped. Character values lose their trailing blanks,
// numbers their padding; numeric fields compare by value.
class TTableDBase final : public TTableLookUp
{
public:
    struct TChamp
    {
        QString Nom;
        char Type = 'C';
        qint32 Debut = 0; // offset in the record, after the deletion mark
        qint32 Longueur = 0;
        qint32 Decimales = 0; // of a numeric field
    };

    // Raises ETableIllisible when the file is missing or its header does not
    // describe the file (counts beyond the file, sizes that disagree).
    static std::unique_ptr<TTableDBase> Ouvrir(const QString& fichier);

    qint32 FieldCount() const override { return qint32(FChamps.size()); }
    bool Locate(const QString& valeur) override;
    QString FieldText(qint32 champ) const override;
    QStringList FieldNames() const override;
    // Deleted records are left out; the current record is forgotten.
    QList<QStringList> Records() override;
    // Text fields are padded with blanks, numeric fields aligned right with
    // a decimal point. A value longer than the field, with a character the
    // ANSI code page lacks, a numeric field's value that is no number or has
    // more decimals than the field, a date that is not "YYYYMMDD", a logical
    // value other than T, F, Y, N or ? is refused (EValeurHorsChamp).
    void SetFieldText(qint32 champ, const QString& valeur) override;

    const std::vector<TChamp>& Champs() const { return FChamps; }
    qint64 RecordCount() const { return FNbEnregistrements; }

private:
    TTableDBase() = default;
    QString Texte(const QByteArray& enregistrement, const TChamp& champ) const;
    static bool EstNumerique(const TChamp& champ);
    // The field's bytes for `valeur`; raises EValeurHorsChamp when the field
    // cannot hold it.
    static QByteArray OctetsChamp(const TChamp& champ, const QString& valeur);

    // The table's name as found, and the table opened for reading from it.
    // The table is the operator's own, shared between studies: a link to it
    // is followed, for reading and for the write-back of a field.
    QString FNom;
    QFile FFichier;
    std::vector<TChamp> FChamps;
    qint64 FDebutDonnees = 0;
    qint64 FTailleEnregistrement = 0;
    qint64 FNbEnregistrements = 0;
    QByteArray FCourant; // the current record, empty when none
    qint64 FPosCourant = -1; // its offset in the file
};
