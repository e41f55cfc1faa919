/*
 * Gives look-ups and grids a dBASE table, read record by record through one read-only handle and
 * written back one field at a time. Ouvrir checks the header and settles the field layout and a
 * record count the file can hold; the later reads rest on these. Locate scans from the first
 * record and keeps the bytes of the match with their place in the file. FieldText and SetFieldText
 * work on that kept record, so a successful Locate comes before them. Records walks the same range
 * and drops the kept record.
 */
#include "entry/options/tabledbase.h"

#include "platform/ansicodec.h"
#include "platform/entreessorties.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/winpath.h"

#include <cerrno>
#include <fcntl.h>
#include <QDate>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 TailleEntete = 32;
constexpr qint64 TailleDescripteur = 32;
constexpr char FinDescripteurs = 0x0D;
constexpr char MarqueSupprime = '*';

// Does not return, so the checks in Ouvrir call it as a plain statement and the code after them
// may rely on what was checked.
[[noreturn]] void Illisible(const QString& fichier, const QString& raison)
{
    // Both texts go in through one arg call: a file name that itself holds "%2" is left as it is.
    throw ETableIllisible(QStringLiteral("Table dBASE illisible (%1) : %2").arg(raison, fichier));
}

// A numeric text with either decimal mark; false when it is not one.
bool LitNombre(const QString& text, double& value)
{
    bool ok = false;
    value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

} // namespace

std::unique_ptr<TTableDBase> TTableDBase::Ouvrir(const QString& fichier)
{
    const QString local = ResolveExistingPath(fichier);
    std::unique_ptr<TTableDBase> table(new TTableDBase);
    table->FNom = local;
    if (local.isEmpty())
        Illisible(fichier, QStringLiteral("fichier absent"));
    // Only a regular file is read, and its opening waits on nothing: a pipe
    // under the table's name would otherwise hold the window for good. The
    // table is the operator's own, perhaps shared by studies: a link to it
    // is followed.
    TEtatCompagnon etat;
    const int fd = OuvreFichierOrdinaire(local, O_RDONLY, TLien::Suivi, &etat);
    if (fd < 0)
        Illisible(fichier,
                  etat.Nature == TNatureCompagnon::Absent ? QStringLiteral("fichier absent") : etat.Raison());
    // Once this open succeeds the QFile owns the descriptor and closes it with the table; when it
    // fails, the descriptor is still ours to close.
    if (!table->FFichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Illisible(fichier, QStringLiteral("fichier absent"));
    }
    const qint64 taille = table->FFichier.size();
    const QByteArray entete = table->FFichier.read(TailleEntete);
    if (entete.size() < TailleEntete)
        Illisible(fichier, QStringLiteral("en-tête incomplet"));
    const auto* octets = reinterpret_cast<const uchar*>(entete.constData());
    // dBASE 7 (level 4) has longer field descriptors.
    if ((octets[0] & 0x07) == 4)
        Illisible(fichier, QStringLiteral("niveau 7 non géré"));
    // The record count takes four bytes at offset 4, the lengths of the header and of a record two
    // bytes each at 8 and 10, all little-endian whatever the machine.
    const quint32 nbEnregistrements = qFromLittleEndian<quint32>(octets + 4);
    const qint64 tailleEntete = qFromLittleEndian<quint16>(octets + 8);
    const qint64 tailleEnregistrement = qFromLittleEndian<quint16>(octets + 10);
    // The header needs one byte more than its fixed part and must lie within the file. A record
    // length of 0 would divide by zero in the count below.
    if (tailleEntete < TailleEntete + 1 || tailleEntete > taille || tailleEnregistrement < 1)
        Illisible(fichier, QStringLiteral("en-tête incohérent"));

    const QByteArray descripteurs = table->FFichier.read(tailleEntete - TailleEntete);
    qint32 debut = 0;
    // Ends at the mark or when less than a whole descriptor is left. A header of 97 bytes leaves
    // 65 here: descriptors at 0 and 32, then the mark at 64, so two fields.
    for (qint64 pos = 0;
         pos + TailleDescripteur <= descripteurs.size() && descripteurs[pos] != FinDescripteurs;
         pos += TailleDescripteur) {
        TChamp champ;
        const QByteArray nom = descripteurs.mid(pos, 11);
        // A name that fills its 11 bytes has no closing zero and is taken whole.
        champ.Nom = FromAnsi(nom.left(nom.indexOf('\0') < 0 ? nom.size() : nom.indexOf('\0')));
        champ.Type = descripteurs[pos + 11];
        // Read as unsigned: a length above 127 would come out negative where char is signed.
        champ.Longueur = quint8(descripteurs[pos + 16]);
        champ.Decimales = quint8(descripteurs[pos + 17]);
        // Offsets are the running sum of the lengths: fields of 10 and 5 bytes start at 0 and 10,
        // and with the deletion mark need a record of at least 16.
        champ.Debut = debut;
        debut += champ.Longueur;
        table->FChamps.push_back(champ);
    }
    // The deletion mark, then the fields, make the record.
    if (table->FChamps.empty() || debut + 1 > tailleEnregistrement)
        Illisible(fichier, QStringLiteral("champs incohérents"));
    // Record i, counted from 0, starts at FDebutDonnees + i * FTailleEnregistrement; Locate relies
    // on this for the write-back.
    table->FDebutDonnees = tailleEntete;
    table->FTailleEnregistrement = tailleEnregistrement;
    // A count the file cannot hold is cut to the records present.
    table->FNbEnregistrements =
        qMin<qint64>(nbEnregistrements, (taille - tailleEntete) / tailleEnregistrement);
    return table;
}

// Decides three things at once: trimming in Texte, comparison by value in Locate, alignment and
// number checks in OctetsChamp.
bool TTableDBase::EstNumerique(const TChamp& champ)
{
    return champ.Type == 'N' || champ.Type == 'F';
}

QString TTableDBase::Texte(const QByteArray& enregistrement, const TChamp& champ) const
{
    const QByteArray brut = enregistrement.mid(1 + champ.Debut, champ.Longueur);
    QString texte = FromAnsi(brut);
    if (EstNumerique(champ))
        return texte.trimmed();
    // Zero bytes count as padding too; leading blanks belong to the value and stay.
    while (!texte.isEmpty() && (texte.back() == QLatin1Char(' ') || texte.back() == QChar(0)))
        texte.chop(1);
    return texte;
}

bool TTableDBase::Locate(const QString& valeur)
{
    // Cleared before the scan, so a failed search leaves no current record instead of the previous
    // one.
    FCourant.clear();
    const TChamp& cle = FChamps.front();
    double nombre = 0;
    // By value, "1,50" finds 1.5. A value that is no number is compared as text even on a numeric
    // key, so an empty one finds the first record whose key is blank.
    const bool parNombre = EstNumerique(cle) && LitNombre(valeur.trimmed(), nombre);
    if (!FFichier.seek(FDebutDonnees))
        return false;
    for (qint64 i = 0; i < FNbEnregistrements; ++i) {
        const QByteArray enregistrement = FFichier.read(FTailleEnregistrement);
        if (enregistrement.size() < FTailleEnregistrement)
            return false;
        if (enregistrement[0] == MarqueSupprime)
            continue;
        const QString texte = Texte(enregistrement, cle);
        double lu = 0;
        const bool egal = parNombre ? LitNombre(texte, lu) && lu == nombre : texte == valeur;
        if (egal) {
            FCourant = enregistrement;
            // With a 97-byte header and 16-byte records, the third record (i = 2) is at 97 + 32 =
            // 129.
            FPosCourant = FDebutDonnees + i * FTailleEnregistrement;
            return true;
        }
    }
    return false;
}

QString TTableDBase::FieldText(qint32 champ) const
{
    if (FCourant.isEmpty() || champ < 1 || champ > FieldCount())
        return {};
    return Texte(FCourant, FChamps[size_t(champ - 1)]);
}

QStringList TTableDBase::FieldNames() const
{
    QStringList noms;
    for (const TChamp& champ : FChamps)
        noms << champ.Nom;
    return noms;
}

QList<QStringList> TTableDBase::Records()
{
    FCourant.clear();
    QList<QStringList> lignes;
    if (!FFichier.seek(FDebutDonnees))
        throw ETableIllisible(QStringLiteral("Table dBASE illisible : %1").arg(FNom));
    for (qint64 i = 0; i < FNbEnregistrements; ++i) {
        const QByteArray enregistrement = FFichier.read(FTailleEnregistrement);
        // A short read ends the walk and keeps the rows already read, whereas a failed seek
        // raises.
        if (enregistrement.size() < FTailleEnregistrement)
            break;
        if (enregistrement[0] == MarqueSupprime)
            continue;
        QStringList ligne;
        for (const TChamp& champ : FChamps)
            ligne << Texte(enregistrement, champ);
        lignes << ligne;
    }
    return lignes;
}

void TTableDBase::SetFieldText(qint32 champ, const QString& valeur)
{
    if (FCourant.isEmpty() || champ < 1 || champ > FieldCount())
        throw ETableIllisible(QStringLiteral("Aucun enregistrement courant : %1").arg(FNom));
    const TChamp& c = FChamps[size_t(champ - 1)];
    // Converted before the file is opened for writing, so a refused value leaves the file
    // untouched. The result has exactly the field's length, so the write cannot spill into the
    // next field.
    const QByteArray octets = OctetsChamp(c, valeur);
    // The reading handle stays read-only; the write goes through its own
    // handle, which waits on nothing, and reaches the file before the caller
    // hears of success.
    TEtatCompagnon etat;
    const int fd = OuvreFichierOrdinaire(FNom, O_RDWR, TLien::Suivi, &etat);
    int erreur = 0;
    if (fd >= 0) {
        EntreesSorties::EcritA(fd, octets.constData(), octets.size(), FPosCourant + 1 + c.Debut, &erreur);
        ::close(fd);
    }
    if (fd < 0 || erreur != 0)
        throw ETableIllisible(
            QStringLiteral("Ecriture impossible : %1 (%2)")
                .arg(FNom, fd < 0 ? (etat.Nature == TNatureCompagnon::Absent ? TexteErreurSysteme(ENOENT)
                                                                             : etat.Raison())
                                  : TexteErreurSysteme(erreur)));
    // The kept record follows only after a successful write: FieldText then gives the new value
    // without another Locate.
    FCourant.replace(1 + c.Debut, c.Longueur, octets);
}

QByteArray TTableDBase::OctetsChamp(const TChamp& champ, const QString& valeur)
{
    const auto refuse = [](const QString& raison) { throw EValeurHorsChamp(raison); };
    QString texte = valeur;
    if (EstNumerique(champ)) {
        // Typed with either decimal mark; the table's numbers take a point.
        texte = texte.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        double nombre = 0;
        if (!texte.isEmpty() && !LitNombre(texte, nombre))
            refuse(QStringLiteral("un nombre est attendu"));
        const qsizetype point = texte.indexOf(QLatin1Char('.'));
        // "3.14" has its point at 1, so 4 - 1 - 1 = 2 decimals.
        const qsizetype decimales = point < 0 ? 0 : texte.size() - point - 1;
        if (decimales > champ.Decimales)
            refuse(champ.Decimales == 0 ? QStringLiteral("un nombre entier est attendu")
                                        : QStringLiteral("%1 décimales au plus").arg(champ.Decimales));
    } else if (champ.Type == 'D') {
        // An empty date, like an empty number or logical value, is accepted and stored as blanks.
        if (!texte.isEmpty() && !QDate::fromString(texte, QStringLiteral("yyyyMMdd")).isValid())
            refuse(QStringLiteral("une date AAAAMMJJ est attendue"));
    } else if (champ.Type == 'L') {
        if (!texte.isEmpty() && (texte.size() != 1 || !QStringLiteral("TtFfYyNn?").contains(texte)))
            refuse(QStringLiteral("T, F, Y, N ou ? est attendu"));
    }
    const QByteArray octets = ToAnsi(texte);
    // The round trip shows a character the code page lacks, which comes back changed. It precedes
    // the length check, which counts encoded bytes.
    if (FromAnsi(octets) != texte)
        refuse(QStringLiteral("un caractère n'existe pas dans la table"));
    if (octets.size() > champ.Longueur)
        refuse(QStringLiteral("%1 caractères au plus").arg(champ.Longueur));
    // In a numeric field of length 6, "3,5" becomes three blanks and "3.5"; decimals are not
    // filled up.
    return EstNumerique(champ) ? octets.rightJustified(champ.Longueur, ' ')
                               : octets.leftJustified(champ.Longueur, ' ');
}
