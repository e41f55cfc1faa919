#include "entry/options/pointreprise.h"

#include "entry/options/toptiondocvultar.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

#include <algorithm>
#include <QStringList>
#include <vector>

namespace {

const QString SSectionReprise = QStringLiteral("SAI");
const QString SCleIndividuReprise = QStringLiteral("INDIV");
const QString SCleQuestionReprise = QStringLiteral("QUESTREP");
// Beside the pair older programs read: the data file the point was left
// for, and a document's point this program dealt with but could not clear.
const QString SCleFichierReprise = QStringLiteral("FICHREP");
const QString SCleDocumentTraite = QStringLiteral("REPFAITE");
// Every point this program leaves, under its data file's name
// ("individu;question", several separated by ","), where older programs
// never write: "SAI" holds the latest for them, and they may write over it.
const QString SSectionPoints = QStringLiteral("REPRISES");

QString FichierPre(const QString& FichierDonnees)
{
    return ChangeFileExt(FichierDonnees, QStringLiteral(".pre"));
}

QString PointDocument(const TOptionDocVultar& Options)
{
    return QStringLiteral("%1;%2;%3")
        .arg(Options.IndividuRepris)
        .arg(Options.QuestionRepris)
        .arg(Options.FichierRepris);
}

bool MemeFichierDonnees(const QString& a, const QString& b)
{
    return ExtractFileName(a).compare(ExtractFileName(b), Qt::CaseInsensitive) == 0;
}

// The pair of "SAI" as this program writes it for a point it names: with a
// leading zero, which older programs read as the same number and never
// write. A pair an older program writes, even the very pair it replaces,
// comes without it: its point then names no file, whatever "FICHREP" says.
QString NombreMarque(qint32 n)
{
    return n < 0 ? QStringLiteral("-0%1").arg(-qint64(n)) : QStringLiteral("0%1").arg(n);
}

bool LitNombreMarque(const QString& Texte, qint32& n)
{
    const QString t = Texte.trimmed();
    const qsizetype signe = t.startsWith(u'-') ? 1 : 0;
    if (t.size() < signe + 2 || t[signe] != u'0')
        return false;
    for (qsizetype i = signe; i < t.size(); ++i)
        if (!t[i].isDigit())
            return false;
    bool ok = false;
    n = t.toInt(&ok, 10);
    return ok;
}

struct TPointRange
{
    qint32 Individu = -1;
    qint32 Question = -1;
};

// The points kept for a data file in "REPRISES", in the order they were
// left.
std::vector<TPointRange> LitPointsRanges(const TIniFile& Pre, const QString& FichierDonnees)
{
    std::vector<TPointRange> points;
    const QString valeur = Pre.ReadString(SSectionPoints, ExtractFileName(FichierDonnees), QString());
    for (const QString& texte : valeur.split(u',', Qt::SkipEmptyParts)) {
        const QStringList paire = texte.split(u';');
        if (paire.size() != 2)
            continue;
        bool ok1 = false, ok2 = false;
        TPointRange point;
        point.Individu = paire[0].trimmed().toInt(&ok1);
        point.Question = paire[1].trimmed().toInt(&ok2);
        if (ok1 && ok2 && point.Individu > 0)
            points.push_back(point);
    }
    return points;
}

// A key written only when it changes: each save syncs the file and its
// folder to the disk.
void EcritCle(TIniFile& Pre, const QString& Section, const QString& Cle, const QString& Valeur)
{
    if (!Pre.ValueExists(Section, Cle) || Pre.ReadString(Section, Cle, QString()) != Valeur)
        Pre.WriteString(Section, Cle, Valeur);
}

void DeleteKeyExistante(TIniFile& Pre, const QString& Section, const QString& Cle)
{
    if (Pre.ValueExists(Section, Cle))
        Pre.DeleteKey(Section, Cle);
}

void EcritPointsRanges(TIniFile& Pre, const QString& FichierDonnees, const std::vector<TPointRange>& Points)
{
    QStringList textes;
    for (const TPointRange& point : Points)
        textes << QStringLiteral("%1;%2").arg(point.Individu).arg(point.Question);
    if (textes.isEmpty()) {
        DeleteKeyExistante(Pre, SSectionPoints, ExtractFileName(FichierDonnees));
        // No point left at all: the file as it was before any.
        TStringList cles;
        Pre.ReadSection(SSectionPoints, cles);
        if (cles.Count() == 0 && Pre.SectionExists(SSectionPoints))
            Pre.EraseSection(SSectionPoints);
    } else
        EcritCle(Pre, SSectionPoints, ExtractFileName(FichierDonnees), textes.join(u','));
}

// The data file the point of section "SAI" names, empty when it names none
// (an older program's, or one an older program wrote over) or holds no
// point.
QString FichierDuPointPre(const TIniFile& Pre)
{
    qint32 individu = -1, question = -1;
    if (!LitNombreMarque(Pre.ReadString(SSectionReprise, SCleIndividuReprise, QString()), individu) ||
        individu <= 0 ||
        !LitNombreMarque(Pre.ReadString(SSectionReprise, SCleQuestionReprise, QString()), question))
        return QString();
    return TPointReprise::FichierReprisNomme(Pre.ReadString(SSectionReprise, SCleFichierReprise, QString()),
                                             individu, question);
}

// The ".pre" file read once, under the lock its writers take: what an
// opening needs of it, all of one state of the file.
struct TEtatPre
{
    // The file's name is not a regular file (a link, a pipe...): what it
    // is, for the operator; nothing was read.
    QString Refus;
    qint32 Individu = -1;
    qint32 Question = -1;
    QString Nomme;
    QString Traite;
    std::vector<TPointRange> Ranges;
};

TEtatPre LitEtatPre(const QString& FichierDonnees)
{
    TEtatPre etat;
    try {
        TIniFile pre(FichierPre(FichierDonnees), TIniFile::Compagnon);
        pre.BeginUpdate();
        etat.Individu = pre.ReadInteger(SSectionReprise, SCleIndividuReprise, -1);
        etat.Question = pre.ReadInteger(SSectionReprise, SCleQuestionReprise, -1);
        etat.Nomme = FichierDuPointPre(pre);
        etat.Traite = pre.ReadString(SSectionReprise, SCleDocumentTraite, QString());
        etat.Ranges = LitPointsRanges(pre, FichierDonnees);
        etat.Refus = pre.Refus();
        // Nothing changed: the lock goes, nothing is written.
        pre.EndUpdate();
    } catch (const std::exception&) {
    }
    return etat;
}

} // namespace

QString TPointReprise::NommeFichierRepris(qint32 Individu, qint32 Question, const QString& FichierDonnees)
{
    return QStringLiteral("%1;%2;%3").arg(Individu).arg(Question).arg(ExtractFileName(FichierDonnees));
}

QString TPointReprise::FichierReprisNomme(const QString& Valeur, qint32 Individu, qint32 Question)
{
    // Written with the pair it names: an older program that changes the
    // pair leaves this value behind, which then names nothing.
    const qsizetype premier = Valeur.indexOf(u';');
    const qsizetype second = premier < 0 ? -1 : Valeur.indexOf(u';', premier + 1);
    if (second < 0)
        return QString();
    bool ok1 = false, ok2 = false;
    const qint32 individu = Valeur.left(premier).trimmed().toInt(&ok1);
    const qint32 question = Valeur.mid(premier + 1, second - premier - 1).trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || individu != Individu || question != Question)
        return QString();
    return Valeur.mid(second + 1).trimmed();
}

void TPointReprise::Lit(const TOptionDocVultar* Options, const QString& FichierDocument,
                        const QString& FichierDonnees)
{
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    FNomme = false;
    FDocumentGarde = false;
    FDocumentLu.clear();
    FFichierDocument = FichierDocument;
    FFichierDonnees = FichierDonnees;
    const TEtatPre pre = LitEtatPre(FichierDonnees);
    FRefus = pre.Refus;
    if (Options != nullptr && Options->IndividuRepris > 0 && !FichierDocument.isEmpty()) {
        const QString lu = PointDocument(*Options);
        if (pre.Traite == lu) {
            // Dealt with once already (its respondent stored, or its resume
            // refused) when the document could not be cleared: it is cleared
            // now when it can, and never offered again.
            if (EffaceDocument(FichierDocument)) {
                try {
                    TIniFile(FichierPre(FichierDonnees), TIniFile::Compagnon)
                        .DeleteKey(SSectionReprise, SCleDocumentTraite);
                } catch (const std::exception&) {
                }
            }
        } else {
            const QString nomme =
                FichierReprisNomme(Options->FichierRepris, Options->IndividuRepris, Options->QuestionRepris);
            // Another data file's point is left for it: the ".pre" file may
            // hold this file's.
            if (nomme.isEmpty() || MemeFichierDonnees(nomme, FichierDonnees)) {
                FSource = TSource::Document;
                FIndividu = Options->IndividuRepris;
                FQuestion = Options->QuestionRepris;
                FNomme = !nomme.isEmpty();
                FDocumentLu = lu;
                return;
            }
        }
    } else if (Options != nullptr && Options->IndividuRepris <= 0 && !FichierDocument.isEmpty() &&
               !pre.Traite.isEmpty()) {
        // The point noted as dealt with is gone from the document: a point
        // written there later, even the same one, is a new one to offer.
        try {
            TIniFile(FichierPre(FichierDonnees), TIniFile::Compagnon)
                .DeleteKey(SSectionReprise, SCleDocumentTraite);
        } catch (const std::exception&) {
        }
    }
    // This file's own points before one that names no file; of its own,
    // the first left first: each is offered in turn.
    if (!pre.Ranges.empty()) {
        FIndividu = pre.Ranges.front().Individu;
        FQuestion = pre.Ranges.front().Question;
        FNomme = true;
    } else if (pre.Individu > 0 && MemeFichierDonnees(pre.Nomme, FichierDonnees)) {
        // Named in "SAI" though no longer under the file's name (an earlier
        // release, clearing another point of this file, removes them all).
        FIndividu = pre.Individu;
        FQuestion = pre.Question;
        FNomme = true;
    } else if (pre.Individu > 0 && pre.Nomme.isEmpty()) {
        FIndividu = pre.Individu;
        FQuestion = pre.Question;
    }
    if (FIndividu > 0)
        FSource = TSource::Pre;
}

bool TPointReprise::NoteDocument()
{
    if (FDocumentLu.isEmpty())
        return false;
    try {
        TIniFile(FichierPre(FFichierDonnees), TIniFile::Compagnon)
            .WriteString(SSectionReprise, SCleDocumentTraite, FDocumentLu);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TPointReprise::ChangeFichierDonnees(const QString& FichierDonnees)
{
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    FNomme = false;
    FFichierDonnees = FichierDonnees;
}

TPointReprise::TEffacement TPointReprise::Efface()
{
    TEffacement fait = TEffacement::Efface;
    if (FSource == TSource::Document || FDocumentGarde) {
        if (!EffaceDocument(FFichierDocument))
            fait = NoteDocument() ? TEffacement::Note : TEffacement::Garde;
        // A document that kept its point still stands before the ".pre"
        // file: a later point is tried there again.
        FDocumentGarde = fait == TEffacement::Garde;
    }
    if (FSource == TSource::Pre && !EffacePre(FFichierDonnees, FIndividu, FQuestion, !FNomme))
        fait = TEffacement::Garde;
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    FNomme = false;
    return fait;
}

bool TPointReprise::Ecrit(qint32 Question, qint32 Individu)
{
    bool fait = true;
    if (FSource == TSource::Document || FDocumentGarde)
        fait = EffaceDocument(FFichierDocument) || NoteDocument();
    FDocumentGarde = !fait;
    // An older program's point read here is this file's to replace once
    // its respondent is the one interrupted (or nothing is left to resume).
    const bool sansNomRepris = FSource == TSource::Pre && !FNomme;
    FErreurPre.clear();
    if (Individu > 0) {
        if (!EcritPre(FFichierDonnees, Question, Individu, !(sansNomRepris && FIndividu == Individu),
                      &FErreurPre) &&
            FErreurPre.isEmpty())
            FErreurPre = QStringLiteral("Impossible d'écrire dans %1")
                             .arg(ExtractFileName(FichierPre(FFichierDonnees)));
    } else if (FSource == TSource::Pre) {
        EffacePre(FFichierDonnees, FIndividu, FQuestion, sansNomRepris);
    }
    FSource = Individu > 0 ? TSource::Pre : TSource::Aucune;
    FIndividu = Individu;
    FQuestion = Question;
    FNomme = Individu > 0;
    return fait;
}

bool TPointReprise::EffaceDocument(const QString& FichierDocument)
{
    try {
        const QString chemin = ResolveExistingPath(FichierDocument);
        if (chemin.isEmpty())
            return false;
        QByteArray original;
        {
            TFileStream fichier(chemin, TFileStream::fmOpenRead);
            original.resize(qsizetype(fichier.Size()));
            fichier.ReadBuffer(original.data(), original.size());
        }
        TLDVNode document;
        if (!document.LoadFromFile(chemin, false, true))
            return false;
        auto* options = dynamic_cast<TOptionDocVultar*>(document.ParametresVultar());
        if (options == nullptr)
            return false;
        if (options->IndividuRepris == -1 && options->QuestionRepris == -1 &&
            options->FichierRepris.isEmpty())
            return true;
        // The document written as read and with its point cleared: only the
        // bytes where these two differ are the point's. They go into the
        // file as it is, the rest of it kept byte for byte; that the file
        // ends as the rewritten document does from there proves they are
        // at their place, otherwise the file is left as it is.
        // A first writing settles what a document read from another file
        // name sets as it is first written (its internal name).
        TMemoryStream premier;
        TMemoryStream avant;
        if (!document.SaveToStream(premier) || !document.SaveToStream(avant))
            return false;
        // The data file the point named goes with it: a point written
        // later by a program that knows nothing of that name, even the same
        // pair for another file, names none.
        options->IndividuRepris = -1;
        options->QuestionRepris = -1;
        options->FichierRepris.clear();
        TMemoryStream apres;
        if (!document.SaveToStream(apres))
            return false;
        const QByteArray& lu = avant.Data();
        const QByteArray& efface = apres.Data();
        qsizetype debut = 0;
        while (debut < lu.size() && debut < efface.size() && lu[debut] == efface[debut])
            ++debut;
        if (debut == lu.size() && debut == efface.size())
            return true;
        const qsizetype fin = lu.size() - debut;
        if (original.size() < fin || original.right(fin) != lu.right(fin))
            return false;
        TFileStream::SaveBytesToFile(chemin, original.left(original.size() - fin) + efface.mid(debut),
                                     TFileStream::NomSuivi);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TPointReprise::EcritPre(const QString& FichierDonnees, qint32 Question, qint32 Individu,
                             bool GardeSansNom, QString* Raison)
{
    if (Individu <= 0)
        return true;
    // Read whole and written whole under one lock: what another station
    // wrote meanwhile is kept.
    try {
        TIniFile pre(FichierPre(FichierDonnees), TIniFile::Compagnon);
        pre.BeginUpdate();
        // Kept under the file's name whatever becomes of "SAI": beside
        // another station's point of the same file, or in place of this
        // respondent's earlier one.
        std::vector<TPointRange> points = LitPointsRanges(pre, FichierDonnees);
        auto meme = std::find_if(points.begin(), points.end(),
                                 [Individu](const TPointRange& p) { return p.Individu == Individu; });
        if (meme == points.end())
            points.push_back({Individu, Question});
        else
            meme->Question = Question;
        EcritPointsRanges(pre, FichierDonnees, points);
        // "SAI" holds the latest point, for older programs, unless it holds
        // an older program's this file did not take up, which may be
        // another file's: it stays where older programs read it.
        const bool sansNom =
            pre.ReadInteger(SSectionReprise, SCleIndividuReprise, -1) > 0 && FichierDuPointPre(pre).isEmpty();
        if (!(GardeSansNom && sansNom)) {
            EcritCle(pre, SSectionReprise, SCleQuestionReprise, NombreMarque(Question));
            EcritCle(pre, SSectionReprise, SCleIndividuReprise, NombreMarque(Individu));
            EcritCle(pre, SSectionReprise, SCleFichierReprise,
                     NommeFichierRepris(Individu, Question, FichierDonnees));
        }
        pre.EndUpdate();
        return true;
    } catch (const Exception& e) {
        if (Raison != nullptr)
            *Raison = e.Message();
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool TPointReprise::EffacePre(const QString& FichierDonnees, qint32 Individu, qint32 Question, bool SansNom)
{
    try {
        TIniFile pre(FichierPre(FichierDonnees), TIniFile::Compagnon);
        pre.BeginUpdate();
        // A name that could not be read: whether it keeps the point is not
        // known, and nothing is written there.
        if (!pre.Refus().isEmpty())
            return false;
        std::vector<TPointRange> points = LitPointsRanges(pre, FichierDonnees);
        points.erase(std::remove_if(points.begin(), points.end(),
                                    [Individu](const TPointRange& p) { return p.Individu == Individu; }),
                     points.end());
        EcritPointsRanges(pre, FichierDonnees, points);
        // "SAI" goes with it when it holds this very point: named for this
        // file, or, read as naming none, still the pair read. A point an
        // older program wrote there since, or another file's, stays.
        const QString nomme = FichierDuPointPre(pre);
        const bool celuiCi =
            pre.ReadInteger(SSectionReprise, SCleIndividuReprise, -1) == Individu && Individu > 0 &&
            (nomme.isEmpty()
                 ? SansNom && pre.ReadInteger(SSectionReprise, SCleQuestionReprise, -1) == Question
                 : MemeFichierDonnees(nomme, FichierDonnees));
        if (celuiCi) {
            EcritCle(pre, SSectionReprise, SCleQuestionReprise, QStringLiteral("-1"));
            EcritCle(pre, SSectionReprise, SCleIndividuReprise, QStringLiteral("-1"));
            DeleteKeyExistante(pre, SSectionReprise, SCleFichierReprise);
        }
        pre.EndUpdate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
