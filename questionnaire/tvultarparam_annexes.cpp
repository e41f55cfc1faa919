// Side files of the questionnaire: enrichments (".e2"), syntax (".Stx"),
// short labels (".PRE"), constants (".cst") and language files.
#include "questionnaire/tvultarparam.h"

#include "platform/fichiercompagnon.h"
#include "platform/messagebox.h"
#include "platform/newfile.h"
#include "platform/sharedfile.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "questionnaire/enrichissements.h"
#include "questionnaire/fichierpformat.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/stxlecteur.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarquestion.h"

#include <QFile>

// ---- enrichments -----------------------------------------------------------------

namespace {

// The enrichments are opened in place and held for the whole entry: a link
// there would have them read from and written over another file, a pipe
// would hold the opening for ever. Such a name is told and left alone; the
// questionnaire goes on without enrichments.
bool EnrichissementAccepte(const QString& chemin)
{
    const TEtatCompagnon etat = ExamineCompagnon(chemin);
    if (etat.Accepte())
        return true;
    ShowMessageBox(TexteRefusCompagnon(chemin, etat), QStringLiteral("Fichier Vultar"), MB_OK);
    return false;
}

} // namespace

QString TvultarParam::NomFichierEnrichi() const
{
    // A file already found keeps its place: the name for writing is made only when Trouver gives
    // none, so a save replaces the file that was read.
    const QString existant = FichiersAnnexes::Trouver(FNom, QStringLiteral(".e2"));
    return existant.isEmpty() ? FichiersAnnexes::PourEcriture(FNom, QStringLiteral(".e2")) : existant;
}

std::vector<TVultarQuestion*> TvultarParam::QuestionsParEcran() const
{
    std::vector<TVultarQuestion*> ecrans;
    for (TVultarQuestion* q : FLesQuestions2) {
        // With FUseLink off, each question is a screen. The title count is tested before its first
        // line is read. Example: A, "{LINK}", B gives A and B, so B is screen 2 though it is
        // question 3.
        const bool suite = FUseLink && q->TypeQuestion == TypeQ::Texte && q->FTitre.Count() > 0 &&
                           q->FTitre[0] == QStringLiteral("{LINK}");
        if (!suite)
            ecrans.push_back(q);
    }
    return ecrans;
}

bool TvultarParam::BlockEnrichi()
{
    // LesEnrichi being set is the mark that the file is held. A second call stops here, so labels
    // changed in memory since the first are not read over.
    if (LesEnrichi)
        return true;
    const QString chemin = NomFichierEnrichi();
    if (!EnrichissementAccepte(chemin))
        return false;
    const bool ancien = FVersion < FichierP::kVersionFlux;
    if (!FileExists(chemin)) {
        if (ancien) {
            // Made whole or not at all; one that appeared meanwhile is kept.
            int erreur = 0;
            CreerFichierNeuf(chemin, Enrichissements::ImageVideAncienne(FLesQuestions.Count()), erreur);
        } else {
            SauverEnrichissement();
        }
    }
    LesEnrichi = OuvrirFichierPartage(chemin, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture);
    if (!LesEnrichi) {
        Enrichissements::SignalerFichierBloque();
        return false;
    }
    // The newer format is read through a second, read-only stream on the same file while
    // LesEnrichi keeps its own; the outcome of that reading is the outcome here.
    if (!ancien)
        return RelireEnrichissement();
    try {
        Enrichissements::LireAncien(*LesEnrichi, QuestionsOrdreFichier(), FVersion);
    } catch (const Exception&) {
        // a damaged file gives no labels; the next release rewrites it whole
    }
    return true;
}

void TvultarParam::DeBlockEnrichi()
{
    if (!LesEnrichi)
        return;
    const QString chemin = LesEnrichi->FileName();
    const QByteArray image = FVersion < FichierP::kVersionFlux
                                 ? Enrichissements::EcrireAncien(QuestionsOrdreFichier())
                                 : Enrichissements::EcrireFlux(QuestionsOrdreFichier());
    // Replaced whole, then released: a failed write leaves the previous file.
    try {
        EcritCompagnon(chemin, image);
    } catch (...) {
        // The hold is dropped on failure too, so the file is not kept from the other stations, and
        // the caller still gets the exception.
        LesEnrichi.reset();
        throw;
    }
    LesEnrichi.reset();
}

bool TvultarParam::RelireEnrichissement()
{
    const QString chemin = FichiersAnnexes::Trouver(FNom, QStringLiteral(".e2"));
    if (chemin.isEmpty() || !EnrichissementAccepte(chemin))
        return false;
    auto flux = OuvrirFichierPartage(chemin, TFileStream::fmOpenRead, TFilePartage::Autorise);
    // The two formats answer differently when the file cannot be opened: the newer gives false
    // with no message from here, the older shows the message and still gives true.
    if (FVersion >= FichierP::kVersionFlux)
        return flux && Enrichissements::LireFlux(*flux, QuestionsOrdreFichier());
    if (!flux) {
        Enrichissements::SignalerFichierBloque();
        return true;
    }
    try {
        Enrichissements::LireAncien(*flux, QuestionsOrdreFichier(), FVersion);
    } catch (const Exception&) {
        Enrichissements::SignalerFichierBloque();
    }
    return true;
}

void TvultarParam::SauverEnrichissement()
{
    const QString chemin = NomFichierEnrichi();
    const QByteArray image = FVersion < FichierP::kVersionFlux
                                 ? Enrichissements::EcrireAncien(QuestionsOrdreFichier())
                                 : Enrichissements::EcrireFlux(QuestionsOrdreFichier());
    // Another station holding the file keeps it: it is replaced only under
    // its lock (which this questionnaire may hold already).
    std::unique_ptr<TFileStream> verrou;
    // No lock is taken when this questionnaire already holds the file, or when there is no file to
    // protect. Otherwise verrou lives to the end of the function and so covers the write below.
    if (!LesEnrichi && FileExists(chemin)) {
        verrou = OuvrirFichierPartage(chemin, TFileStream::fmOpenRead, TFilePartage::RefusEcriture);
        if (!verrou) {
            Enrichissements::SignalerFichierBloque();
            return;
        }
    }
    EcritCompagnon(chemin, image);
}

bool TvultarParam::SauveEnrichiSiExist()
{
    if (!Enrichissements::ExisteEnrichissement(QuestionsOrdreFichier()))
        return false;
    SauverEnrichissement();
    return true;
}

// ---- syntax ------------------------------------------------------------------------

void TvultarParam::SetFichierStx(bool Value)
{
    // Setting the same value again reads nothing; to read the file anew, the value must go through
    // false first.
    if (Value == FStx)
        return;
    FStx = Value;
    // Emptied before the tests below, so that switching off, or finding no file, leaves no entry
    // of the former syntax.
    TSList.Clear();
    if (!FStx || !FEstOuvert)
        return;
    const QString chemin = FichiersAnnexes::Trouver(FNom, QStringLiteral(".Stx"));
    if (chemin.isEmpty())
        return;
    TStringList lignes;
    LitLignesCompagnon(chemin, lignes);
    StxLecteur::AnalyserLignes(lignes, *this);
}

void TvultarParam::ChargerSyntaxe(const QString& texte)
{
    // The flag is set directly: SetFichierStx could go and read the ".Stx" file, whereas here the
    // text comes from the caller. Blank text turns the flag off.
    FStx = !texte.trimmed().isEmpty();
    TSList.Clear();
    TStringList lignes;
    lignes.SetText(texte);
    StxLecteur::AnalyserLignes(lignes, *this);
}

// ---- short labels --------------------------------------------------------------

void TvultarParam::GenereFichierPRE()
{
    if (FNom.isEmpty())
        return;
    // Sections are numbered by screen, not by question. ChargerLibellesCourts uses the same list,
    // so "Q2" means the same question in both only while FUseLink and the order of the questions
    // stay the same.
    const std::vector<TVultarQuestion*> ecrans = QuestionsParEcran();
    TIniFile ini(FichiersAnnexes::PourEcriture(FNom, QStringLiteral(".PRE")), TIniFile::Compagnon);
    ini.BeginUpdate();
    for (size_t i = 0; i < ecrans.size(); ++i) {
        TVultarQuestion* q = ecrans[i];
        const QString section = QStringLiteral("Q%1").arg(i + 1);
        const TStringList& titre = q->ftitc.Count() > 0 ? q->ftitc : q->FTitre;
        ini.WriteString(section, QStringLiteral("Titre"), titre.Text().trimmed());
        for (int j = 0; j < q->FReponses.Count(); ++j) {
            // The short labels may be fewer than the answers or hold empty entries, hence the
            // bound before the index. Example: answers "Oui" and "Non" with the single short label
            // "O" give Rep1=O and Rep2=Non.
            const QString lib =
                j < q->frepc.Count() && !q->frepc[j].isEmpty() ? q->frepc[j] : q->FReponses[j];
            ini.WriteString(section, QStringLiteral("Rep%1").arg(j + 1), lib.trimmed());
        }
    }
    ini.EndUpdate();
}

void TvultarParam::ChargerLibellesCourts(bool fallback)
{
    const std::vector<TVultarQuestion*> ecrans = QuestionsParEcran();
    const QString chemin = FichiersAnnexes::Trouver(FNom, QStringLiteral(".PRE"));
    if (chemin.isEmpty()) {
        if (!fallback)
            return;
        for (TVultarQuestion* q : ecrans) {
            q->ftitc.Assign(q->FTitre);
            q->frepc.Assign(q->FReponses);
            q->Rep2 = q->LibCourt ? &q->frepc : &q->FReponses;
        }
        return;
    }
    // A ".PRE" that is a link or a pipe reads as none: the full labels.
    TIniFile ini(chemin, TIniFile::Compagnon);
    ini.BeginUpdate(); // one reading of the file for all the keys
    // Keys are made by concatenation: formatting with arg() cost more than
    // reading them, at each opening of a study of thousands of questions.
    for (size_t i = 0; i < ecrans.size(); ++i) {
        TVultarQuestion* q = ecrans[i];
        const QString section = QLatin1Char('Q') + QString::number(i + 1);
        // Emptied first because the answers are added one by one below: a second load would
        // otherwise lengthen the list.
        q->ftitc.Clear();
        q->frepc.Clear();
        // Most questions have no short labels: no section, nothing to ask.
        const bool courts = ini.SectionExists(section);
        const QString titre = courts ? ini.ReadString(section, QStringLiteral("Titre"), QString()) : QString();
        // A missing section, a missing key and an empty value all come out as an empty string, and
        // each leads to the full title.
        if (titre.isEmpty())
            q->ftitc.Assign(q->FTitre);
        else
            q->ftitc.SetText(titre);
        for (int j = 0; j < q->FReponses.Count(); ++j) {
            const QString lib =
                courts ? ini.ReadString(section, QStringLiteral("Rep") + QString::number(j + 1), QString())
                       : QString();
            // One entry is added per answer, short or full, so index j means the same answer in
            // both lists. With only Rep2 in the file, three answers give full, short, full.
            q->frepc.Add(lib.isEmpty() ? q->FReponses[j] : lib);
        }
        q->Rep2 = q->LibCourt ? &q->frepc : &q->FReponses;
    }
    ini.EndUpdate();
}

// ---- constants ---------------------------------------------------------------------

TConstantesVultar& TvultarParam::GetConstantes()
{
    // When these tests pass and a file is found, it is read again at each call, into the one
    // object whose reference is returned. With FStockeCSTInP set, or no ".cst" found, the
    // constants in memory serve as they are.
    if (!FStockeCSTInP && !FNom.isEmpty()) {
        const QString chemin = FichiersAnnexes::Trouver(FNom, QStringLiteral(".cst"));
        if (!chemin.isEmpty())
            FConstantes->LoadFromFile(chemin);
    }
    return *FConstantes;
}

// ---- languages ---------------------------------------------------------------------

void TvultarParam::SetChargerLesLangues(bool Value)
{
    FChargerLesLangues = Value;
    if (Value) {
        const int m = FichiersAnnexes::CompterFichiersLangue(FNom);
        // With no language file, -1 makes SetLangueCourante refuse any value, since none is both
        // at least 1 and below -1.
        NbLangues = m > 0 ? m : -1;
        if (!FEstOuvert)
            return;
        LesLangues.Clear();
        for (int i = 0; i < m; ++i) {
            auto liste = std::make_unique<TStringList>();
            liste->LoadFromFile(FichiersAnnexes::Trouver(FNom, FichiersAnnexes::ExtensionLangue(i)));
            LesLangues.Add(std::move(liste));
        }
        // Done after the loop, so that each question is given the full set, with language file i
        // at index i.
        for (TVultarQuestion* q : FLesQuestions2)
            q->ChargerLesLangues(LesLangues);
    } else if (FLangueCourante != -1) {
        FLangueCourante = -1;
        for (TVultarQuestion* q : FLesQuestions2) {
            q->SetLangueCourante(-1);
            q->ArreterLesLangues();
        }
    }
}

void TvultarParam::SetLangueCourante(qint32 Value)
{
    // Example: with NbLangues at 3, the values 1 and 2 are kept, while 0 and 3 become -1.
    FLangueCourante = Value >= 1 && Value < NbLangues ? Value : -1;
    for (TVultarQuestion* q : FLesQuestions2)
        q->SetLangueCourante(FLangueCourante);
}
