/*
 * Exports a study's respondents to a delimited ANSI text file, one line each, with an optional
 * line of titles. The export opens its own questionnaire and data file, sets how each question
 * gives its text, then loads the respondents in turn and gathers their columns in a buffer that is
 * emptied into a temporary file. The column count of a question must agree between the titles and
 * the rows, so both ask the same helper. The output's name can be built beforehand from a template
 * holding the study's name, the date or a respondent's answers.
 */
#include "entry/options/exportetexte.h"

#include "base/fileoperations.h"
#include "entry/options/lectureseparee.h"
#include "entry/options/tbouclelongue.h"
#include "platform/ansicodec.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "platform/sauvegardeatomique.h"
#include "platform/strtoint.h"
#include "platform/winpath.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <memory>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Shows the wait cursor for as long as the object lives, so that it is restored on each way out of
// the export, exceptions included. Qt stacks override cursors: each set needs exactly one restore,
// hence no copying.
class ExportSablier
{
public:
    ExportSablier()
    {
        // Without a GUI application there is no cursor to change, and the export still runs.
        if (qGuiApp != nullptr)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~ExportSablier()
    {
        if (qGuiApp != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
    ExportSablier(const ExportSablier&) = delete;
    ExportSablier& operator=(const ExportSablier&) = delete;
};

// "{@Quest=q;n}" at `debut` of `texte`; false when malformed.
bool ExportLitMarqueur(const QString& texte, qsizetype debut, qint32& q, qint32& n, qsizetype& fin)
{
    static const QString marqueur = QStringLiteral("{@Quest=");
    const QString reste = texte.mid(debut + marqueur.size());
    const qsizetype pv = reste.indexOf(QLatin1Char(';'));
    if (pv < 0 || !TryStrToInt(reste.left(pv), q))
        return false;
    const qsizetype accolade = reste.indexOf(QLatin1Char('}'), pv + 1);
    if (accolade < 0 || !TryStrToInt(reste.mid(pv + 1, accolade - pv - 1), n))
        return false;
    // For "{@Quest=12;3}" the marker's head takes 8 characters and the brace is at index 4 of the
    // rest, so `fin` is `debut` + 13, just past the brace.
    fin = debut + marqueur.size() + accolade + 1;
    return true;
}

QString ExportReponseEcran(TvultarSaisie& saisie, TvultarParam& param, qint32 q, qint32 n)
{
    // Zero or a negative number means the last respondent. In an empty file that gives 0, which
    // the next test turns into an empty answer.
    if (n <= 0)
        n = saisie.NbIndividus();
    if (n < 1 || n > saisie.NbIndividus() || q < 1 || q > param.NbVraiChamps())
        return QString();
    // The respondent is read even when the file calls it current: the
    // answers in memory may be another's by now.
    saisie.SetIndividu(0);
    saisie.SetIndividu(n);
    QString s = param.LaVraiReponses(q);
    // The answer becomes part of a file name, where a "/" would start a folder: "12/05" becomes
    // "12_05".
    for (const QChar c : {QChar(u'/'), QChar(u'¤'), QChar(u'\t')})
        s.replace(c, QLatin1Char('_'));
    return s;
}

QString ExportSansCRLF(QString valeur)
{
    // A line break inside an answer would cut the exported line in two. The pair is removed
    // without a space in its place, so "a\r\nb" gives "ab".
    return valeur.remove(QStringLiteral("\r\n"));
}

} // namespace

QString TraduitNomFichierExport(const QString& Modele, TvultarSaisie& Saisie, TvultarParam& /*Param*/)
{
    // The file's open state is noted here and put back at the end, so the caller finds it as it
    // left it.
    const bool etaitOuvert = Saisie.Ouvert();
    Saisie.SetOuvert(true);
    QString date = RegionalSettings::Current().DateToStr(Today());
    date.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString donnees = Saisie.NomComplet();
    QString s = Modele;
    s.replace(QStringLiteral("{@CheminEtude}"), ExtractFilePath(donnees), Qt::CaseInsensitive);
    s.replace(QStringLiteral("{@NomEtude}"), ChangeFileExt(ExtractFileName(donnees), QString()),
              Qt::CaseInsensitive);
    s.replace(QStringLiteral("{@Date}"), date, Qt::CaseInsensitive);

    // Unlike the markers above, this one is recognised only in this exact case. The second reading
    // of the file is made only when the template needs it.
    if (s.contains(QStringLiteral("{@Quest="))) {
        // The answers named are read apart: read through the questionnaire
        // being filled they would replace the respondent being entered
        // (its identification and dates too) by the one named.
        std::unique_ptr<TLectureSeparee> lecture;
        try {
            lecture = std::make_unique<TLectureSeparee>(Saisie);
        } catch (const Exception&) {
            // A file that does not open names no answer, as an empty one.
        }
        qsizetype debut = 0;
        while ((debut = s.indexOf(QStringLiteral("{@Quest="), debut)) >= 0) {
            qint32 q = 0, n = 0;
            qsizetype fin = 0;
            // A malformed marker ends the work: it and whatever follows it stay in the name as
            // written.
            if (!ExportLitMarqueur(s, debut, q, n, fin))
                break;
            const QString reponse =
                lecture ? ExportReponseEcran(lecture->Saisie(), lecture->Param(), q, n) : QString();
            s.replace(debut, fin - debut, reponse);
            // The search resumes after the inserted answer, so an answer that itself contains a
            // marker is not expanded.
            debut += reponse.size();
        }
    }
    Saisie.SetOuvert(etaitOuvert);
    return s;
}

// Replaces each "#" followed by a decimal code with that character: "#9" gives a tab, and "#13#10"
// gives a carriage return then a line feed. All the digits that follow belong to the code, so
// "#95" is character 95 and not a tab followed by "5".
QString TraduitCodesCaracteres(const QString& Texte)
{
    QString s = Texte;
    qsizetype i = 0;
    while ((i = s.indexOf(QLatin1Char('#'), i)) >= 0) {
        qsizetype j = i + 1;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128)
            ++j;
        // A "#" without digits stops the translation, leaving the rest as it is: "a#b#9" comes
        // back unchanged.
        if (j == i + 1)
            break;
        bool ok = false;
        const qint32 code = s.mid(i + 1, j - i - 1).toInt(&ok);
        // The conversion fails on a number too big for 32 bits, and a code above 0xFFFF does not
        // fit in one QChar.
        if (!ok || code > 0xFFFF)
            throw EConvertError(
                QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(s.mid(i + 1, j - i - 1)));
        s.replace(i, j - i, QChar(char16_t(code)));
        // Steps past the character just made: code 35 is "#" itself and must not be read as the
        // start of another code.
        ++i;
    }
    return s;
}

// Returns 0 once the output is in place and -1 when its folder can be neither found nor made. A
// bad character code or a failed write is thrown instead.
qint32 ExporteTexte(const QString& FichierSortie, const QString& Delimiteur, const QString& Separateur,
                    bool AvecTitres, bool Libelles, const QString& FichierDonnees,
                    const QString& /*DateDebut*/, const QString& /*DateFin*/, bool UneColParQuestion,
                    bool SlashMultiple)
{
    ExportSablier sablier;
    TvultarParam param;
    TvultarSaisie saisie;
    param.SetFaitCalcul(false);
    // The questionnaire is attached, the file named and read-only mode set before the data file is
    // opened.
    saisie.SetParam(&param);
    saisie.SetNomComplet(FichierDonnees);
    param.SetEstOuvert(true);
    saisie.SetReadOnly(true);
    saisie.SetOuvert(true);

    const QString dossier = QFileInfo(FichierSortie).absolutePath();
    // `mkdir` makes only the last level, so a path whose parent is missing also ends in -1.
    if (!QFileInfo(dossier).isDir() && !QDir().mkdir(dossier))
        return -1;

    // Translated before the output is opened, so a bad code throws before a temporary file exists.
    const QString delimiteur = TraduitCodesCaracteres(Delimiteur);
    const QString separateur = TraduitCodesCaracteres(Separateur);
    // Written as it is read, a piece at a time, so that a file of a million
    // respondents is not held in memory; the file takes the place of the
    // previous one only once complete.
    // Written as it is read, into a temporary file that replaces the output
    // only once whole.
    // The name comes from a template: whatever stands under it in the
    // study's folder (a link to the data file, a pipe) is refused, never
    // written through.
    TSauvegardeAtomique fichier(FichierSortie);
    fichier.SetCompagnon(true);
    const auto erreurES = [&] {
        return EInOutError(QStringLiteral("Erreur d'E/S : %1").arg(fichier.errorString()));
    };
    if (!fichier.open())
        throw erreurES();
    QByteArray octets;
    const auto ecrit = [&] {
        if (!fichier.write(octets))
            throw erreurES();
        octets.clear();
    };
    QString ligne;
    bool premiere = true;
    // The separator goes before each value but the first of a line, so none trails at the end:
    // with a quote and ";" two values give "a";"b".
    const auto valeur = [&](const QString& v) {
        if (!premiere)
            ligne += separateur;
        premiere = false;
        ligne += delimiteur + ExportSansCRLF(v) + delimiteur;
    };
    const auto finLigne = [&] {
        octets += ToAnsi(ligne);
        octets += "\r\n";
        ligne.clear();
        premiere = true;
        // Whole lines gather until they reach 1 MiB, which keeps both the memory used and the
        // number of writes low.
        if (octets.size() >= (1 << 20))
            ecrit();
    };

    const qint32 nbEcrans = param.EstOuvert() ? param.NbVraiChamps() : 0;
    // One value per answer position, only where answers are written as
    // labels: in codes the positions share one value and one title.
    const auto positions = [&](TVultarQuestion* q) -> qint32 {
        // Zero sends the question down the single-value road. A closed question exported by
        // position counts at least 1, even when its `NbrRep` is 0.
        auto* quali = q->TypeQuestion == TypeQ::Quali ? dynamic_cast<TvultarQuali*>(q) : nullptr;
        return quali != nullptr && !UneColParQuestion ? qMax<qint32>(quali->NbrRep, 1) : 0;
    };

    if (AvecTitres) {
        for (qint32 e = 1; e <= nbEcrans; ++e) {
            TVultarQuestion* q = param.GetQuestionLien(e);
            const TStringList& titre = q->GetTitre();
            const QString premiereLigne = titre.Count() > 0 ? titre.Strings(0) : QString();
            const qint32 k = positions(q);
            // The titles must line up with the rows: a question with 3 positions gets its title 3
            // times with labels, but once with codes, which share a column.
            const qint32 fois = Libelles && k >= 2 ? k : 1;
            for (qint32 i = 0; i < fois; ++i)
                valeur(premiereLigne);
        }
        finLigne();
    }

    // Set before the first respondent is loaded. The questionnaire is local to this function, so
    // nothing has to be put back afterwards; dates are given another setting in each row.
    for (qint32 e = 1; e <= nbEcrans; ++e) {
        TVultarQuestion* q = param.GetQuestionLien(e);
        if (q->TypeQuestion == TypeQ::Date)
            q->regroupe = 5;
        else if (q->TypeQuestion == TypeQ::Heure)
            q->regroupe = 9;
        else if (q->TypeQuestion == TypeQ::Quali)
            q->regroupe = SlashMultiple ? 11 : 5;
    }

    const qint32 nbIndividus = saisie.Ouvert() ? saisie.NbIndividus() : 0;
    TBoucleLongue boucle(nbIndividus);
    for (qint32 r = 1; r <= nbIndividus; ++r) {
        boucle.Avance(r);
        saisie.SetIndividu(r);
        for (qint32 e = 1; e <= nbEcrans; ++e) {
            TVultarQuestion* q = param.GetQuestionLien(e);
            const bool premiereColonne = e == 1;
            if (const qint32 k = positions(q); k >= 1) {
                // The cast needs no test: `positions` gives 1 or more only after its own
                // dynamic_cast has succeeded.
                auto* quali = static_cast<TvultarQuali*>(q);
                const QStringList libelles = quali->Getreponses().ToQStringList();
                // An unanswered question counts as no position given, yet its columns are still
                // written below so that the next ones stay in place.
                const qint32 donnes = quali->Repondu ? quali->LeNbRep : 0;
                if (Libelles) {
                    for (qint32 i = 0; i < k; ++i) {
                        const qint32 c = i < donnes ? quali->rep[size_t(i)] : 0;
                        // Codes count from 1 and the list from 0. With 3 positions and answers 2
                        // and 4 the columns are the second label, the fourth and an empty one; a
                        // code without a label also leaves its column empty.
                        valeur(c >= 1 && c <= libelles.size() ? libelles.at(c - 1) : QString());
                    }
                } else {
                    QString codes;
                    // Positions not given are written as 00: with 3 positions, answers 2 and 11
                    // become "021100".
                    for (qint32 i = 0; i < k; ++i)
                        codes +=
                            QString::number(i < donnes ? quali->rep[size_t(i)] : 0).rightJustified(2, u'0');
                    valeur(codes);
                }
            } else if (q->TypeQuestion == TypeQ::Date) {
                if (Libelles || premiereColonne) {
                    // The setting must come before the text is asked for, since it governs the
                    // form the date takes.
                    q->regroupe = 16;
                    valeur(q->GetAsString());
                } else {
                    q->regroupe = 0;
                    valeur(QString::number(q->GetAsInteger()));
                }
            } else if (q->TypeQuestion == TypeQ::Texte && premiereColonne && Libelles) {
                valeur(param.LaVraiReponses(e));
            } else {
                valeur(q->GetAsString());
            }
        }
        finLigne();
    }

    // Writes what remains below the 1 MiB threshold. It must precede the commit, or the last lines
    // would be missing from the file.
    ecrit();
    if (!fichier.commit())
        throw erreurES();
    return 0;
}
