// Building the document from a classic questionnaire: one element per
// classic question, with theme and table marks, the presentation texts of
// the ".PRE" file, rotations, dynamic quotas, password and lock; and the
// editing operations that insert, append or remove one classic question.
#include "base/fontfunctions.h"
#include "base/pathfunctions.h"
#include "base/trd_dv_ltag.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tclassregistry.h"
#include "platform/winpath.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/document/avancementconversion.h"
#include "survey/document/classesdocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/structurevultar.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/textespre.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlescouples.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trotation.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Title, theme and table lines as one label: the lines joined without their
// line breaks.
QString LibelleSansRetours(const TStringList& lignes)
{
    // Lines without a break of their own are simply put end to end: the
    // usual title of one line is shared rather than rebuilt and searched.
    bool simples = true;
    // The scan stops at the first line holding a break of its own, since one such line is enough
    // to need the slower join below.
    for (int i = 0; i < lignes.Count() && simples; ++i) {
        const QString& ligne = lignes.Strings(i);
        simples = !ligne.contains(QLatin1Char('\r')) && !ligne.contains(QLatin1Char('\n'));
    }
    if (simples) {
        if (lignes.Count() == 0)
            return QString();
        QString texte = lignes.Strings(0);
        for (int i = 1; i < lignes.Count(); ++i)
            texte += lignes.Strings(i);
        // Joined with breaks, then rid of them, the text was never null.
        return texte.isNull() ? QStringLiteral("") : texte;
    }
    // Joining first and removing the pairs afterwards also catches breaks inside a single line:
    // "A\r\nB" followed by "C" gives "ABC".
    QString texte = lignes.Text();
    texte.remove(QStringLiteral("\r\n"));
    return texte;
}

// A null element belongs to no class, so callers can pass the result of a failed lookup or
// creation without testing it first.
bool EstDeClasse(const TObjetDV* element, const char* classe)
{
    return element && InheritsFrom(element, QString::fromLatin1(classe));
}

void MessageInformationVultar(const QString& texte)
{
    ShowMessageBox(texte, SCaptionInformation, MB_OK | MB_ICONINFORMATION);
}

} // namespace

// ---- making elements ---------------------------------------------------------------------

std::unique_ptr<TObjetDV> TLDVNode::CreeElementVultar(const QString& Classe, const QString& Texte)
{
    // Factories are cached by class name, because a conversion asks for the same few classes once
    // per question. Only a factory that was found is stored, so a class registered later can still
    // be picked up.
    TClassesObjetsDV::Factory fabrique = FFabriquesVultar.value(Classe, nullptr);
    if (!fabrique) {
        fabrique = ClassesObjetsDV().FactoryOf(Classe);
        if (fabrique)
            FFabriquesVultar.insert(Classe, fabrique);
    }
    std::unique_ptr<TObjetDV> element = TClassesObjetsDV::CreateFrom(fabrique, this, Texte);
    // A class that could not be made is announced once and then remembered. LoadVultar empties
    // that memory, so each conversion can announce it again; without it, a long questionnaire
    // would show one message per question.
    if (!element && !FClassesNonCreees.contains(Classe)) {
        FClassesNonCreees.append(Classe);
        MessageInformationVultar(SClasseElementNonEnregistree.arg(Classe));
    }
    return element;
}

// Returns an element the caller must still add to the document, or null. Null does not always mean
// failure: an expanded sub-questionnaire has already added its own elements and leaves its start
// block in FDernierBlocVultar, which ChargeQuestionsVultar reads. In the other null cases nothing
// was added.
std::unique_ptr<TObjetDV> TLDVNode::ChargeVultarQuestion(TVultarQuestion* TVQ)
{
    if (!TVQ)
        return nullptr;
    const QString libelle = LibelleSansRetours(TVQ->GetTitre());
    std::unique_ptr<TObjetDV> element;

    // The first cast that succeeds decides the element, so a classic class derived from another
    // one must be tested before its base.
    if (auto* quali = dynamic_cast<TvultarQuali*>(TVQ)) {
        if (quali->EstEcranTransition()) {
            element = CreeElementVultar(QStringLiteral("TDVTransition"), libelle);
        } else {
            element = CreeElementVultar(QStringLiteral("TDVQuali"), libelle);
            // Exactly one allowed answer makes a single choice; every other value of NbrRep, zero
            // included, makes a limited multiple choice.
            if (auto* choix = dynamic_cast<IRepQualiVultar*>(element.get()))
                choix->SetRepQuali(quali->NbrRep == 1 ? TTypeRepQuali::tqUneSeule : TTypeRepQuali::tqlimite);
        }
    } else if (dynamic_cast<TvultarHeure*>(TVQ)) {
        element = CreeElementVultar(QStringLiteral("TDVHeure"), libelle);
    } else if (dynamic_cast<TvultarCalcul*>(TVQ)) {
        element = CreeElementVultar(QStringLiteral("TDVCalcul"), libelle);
        if (element) {
            // The element takes the formula from the classic question; one
            // it cannot take makes no element.
            try {
                element->SetVultarQuestion(TVQ);
            } catch (...) {
                return nullptr;
            }
            return element;
        }
    } else if (dynamic_cast<TvultarQuanti*>(TVQ)) {
        element = CreeElementVultar(QStringLiteral("TDVQuanti"), libelle);
    } else if (dynamic_cast<TvultarDate*>(TVQ)) {
        element = CreeElementVultar(QStringLiteral("TDVDate"), libelle);
    } else if (dynamic_cast<TvultarTexte*>(TVQ)) {
        element = CreeElementVultar(QStringLiteral("TDVTexte"), libelle);
    } else if (dynamic_cast<TvultarVarClef*>(TVQ)) {
        // A key variable gets an element only in the old sub-questionnaire mode. Otherwise it is
        // passed over without a message, and the conversion records it as a question with no
        // element.
        if (!FLoadAncienSousQuestionnaire)
            return nullptr;
        element = CreeElementVultar(QStringLiteral("TDVVarClef"), libelle);
    } else if (auto* sousQuestionnaire = dynamic_cast<TvultarSsQuest*>(TVQ)) {
        // An empty file name means no LoadVultar is running, as when a single question is inserted
        // or appended. There is then no base path to resolve the called file against, so the call
        // stays one element. The flag is not reset here, so later questions follow the old mode
        // too.
        if (FFichierVultarEnChargment.isEmpty())
            FLoadAncienSousQuestionnaire = true;
        if (FLoadAncienSousQuestionnaire) {
            element = CreeElementVultar(QStringLiteral("TDVSsQuestionnaire"), libelle);
        } else {
            // One call now becomes a start, the called questions and an end, so the elements no
            // longer match the questions one to one. LoadVultar then does not keep the
            // correspondence for a borrowed questionnaire.
            FConversionIncertaine = true;
            std::unique_ptr<TObjetDV> debut =
                CreeElementVultar(QStringLiteral("TDVSousQuestionnaireV2"), libelle);
            if (debut)
                if (auto* repetition = dynamic_cast<IRepetitionVultar*>(debut.get()))
                    repetition->SetRepetition(sousQuestionnaire->Repetition());
            // The address is taken before ownership moves to AddObjetDV, and dropped when the
            // document refuses the element, so the pointer never outlives it.
            const TObjetDV* bloc = debut.get();
            if (debut && AddObjetDV(std::move(debut)) < 0)
                bloc = nullptr;
            const QString fichier = ResoutCheminFichier(sousQuestionnaire->Nom(), FFichierVultarEnChargment);
            // When the called file cannot be found, the block is still made, with a start, an end
            // and nothing between them.
            if (!fichier.isEmpty() && FileExists(fichier)) {
                // Its questions are numbered within the block and their
                // references translated once the whole document is: the
                // questionnaire stays open until then.
                auto sous = std::make_unique<TvultarParam>();
                sous->SetNom(fichier);
                const QString extension = ExtractFileExt(fichier);
                if (extension.size() > 1)
                    sous->SetExtension(extension);
                sous->SetGereStx(true);
                sous->SetFichierStx(true);
                sous->SetEstOuvert(true);
                // The caller's level is saved because the recursive reading below records its
                // questions in its own level. It is put back after the reading, so the caller's
                // next questions go to the right list.
                NiveauConversion* appelant = FNiveauConversion;
                NiveauConversion* niveau = nullptr;
                if (FNiveauxConversion) {
                    auto nouveau = std::make_unique<NiveauConversion>();
                    // The plain pointer is set before the questionnaire moves into the level that
                    // will own it. Levels are held by unique_ptr, so they stay at the same address
                    // when the vector grows during a nested call.
                    nouveau->Prm = sous.get();
                    nouveau->Bloc = true;
                    nouveau->Possede = std::move(sous);
                    niveau = nouveau.get();
                    FNiveauxConversion->push_back(std::move(nouveau));
                    FNiveauConversion = niveau;
                    ChargeQuestionsVultar(*niveau->Prm);
                } else {
                    // With no conversion running there is no list of levels to keep the
                    // questionnaire in: its questions are read without being recorded and it is
                    // destroyed at the end of this block.
                    FNiveauConversion = nullptr;
                    ChargeQuestionsVultar(*sous);
                }
                FNiveauConversion = appelant;
            }
            if (std::unique_ptr<TObjetDV> fin =
                    CreeElementVultar(QStringLiteral("TDVFinSousQuestionnaireV2"), {}))
                AddObjetDV(std::move(fin));
            // This must come after the nested reading, because ChargeQuestionsVultar resets the
            // same field for each question it converts. Set earlier, it would be lost by the time
            // the caller asks which block shows the call.
            FDernierBlocVultar = bloc;
            return nullptr;
        }
    } else {
        // A conversion says it once for the whole study, with what it means.
        if (!FNiveauxConversion)
            MessageInformationVultar(STypeQuestionVultarNonGere.arg(TVQ->ClassName()));
        return nullptr;
    }

    // The element was created with its label only; the rest comes from the classic question here.
    // A calculation has already done this step above, where a refusal can be caught.
    if (element)
        element->SetVultarQuestion(TVQ);
    return element;
}

// ---- the whole conversion ----------------------------------------------------------------

bool TLDVNode::LoadVultar(const QString& FileName)
{
    return LoadVultar(FileName, nullptr);
}

// Ouvert may lend a questionnaire that is already open, which avoids a second reading. It is used
// only if it is the same file, and it remains the caller's. The result is false when the file is
// missing or unreadable or when the password is refused.
bool TLDVNode::LoadVultar(const QString& FileName, TvultarParam* Ouvert)
{
    FFichierVultarEnChargment.clear();
    struct FinDeConversion
    {
        // Destroyed on every way out, including an exception, so the document cannot be left with
        // its updates switched off or still believing that a file is being loaded.
        TLDVNode& document;
        bool autoActualise, quickAddODV, quickAddChild;
        ~FinDeConversion()
        {
            document.FFichierVultarEnChargment.clear();
            document.AutoActualise = autoActualise;
            document.FQuickAddODV = quickAddODV;
            document.FQuickAddChild = quickAddChild;
        }
    } fin{*this, AutoActualise, FQuickAddODV, FQuickAddChild};

    if (!FileExists(FileName)) {
        MessageInformationVultar(SFichierNExistePas.arg(FileName));
        return false;
    }

    // The questionnaire is read before the document is cleared: a file that
    // cannot be read leaves the document as it was.
    std::unique_ptr<TvultarParam> lu;
    const QString fichier = ResolveExistingPath(FileName);
    // Both names are resolved before they are compared, so two spellings of one path count as the
    // same file. The test for an empty result keeps two unresolvable names from passing as equal.
    const bool dejaOuvert = Ouvert && Ouvert->EstOuvert() && !fichier.isEmpty() &&
                            ResolveExistingPath(Ouvert->GetNomFichier()) == fichier;
    if (!dejaOuvert) {
        lu = std::make_unique<TvultarParam>();
        lu->SetNom(FileName);
        const QString extension = ExtractFileExt(FileName);
        if (extension.size() > 1)
            lu->SetExtension(extension);
        lu->SetGereStx(true);
        lu->SetFichierStx(true);
        // Name, extension and the two Stx settings are in place before this call, which does the
        // opening. Success is read back from EstOuvert on the next line.
        lu->SetEstOuvert(true);
        if (!lu->EstOuvert())
            return false;
    }
    TvultarParam& prm = dejaOuvert ? *Ouvert : *lu;
    // The conversion forgets the numbers of the questions it reads (below);
    // a questionnaire it borrows gets them back, whatever happens.
    struct NumerosRendus
    {
        // Declared after the questionnaire's owner and therefore destroyed before it, while the
        // questions it points to still exist. The list stays empty for a questionnaire read here,
        // whose numbers nobody else uses.
        std::vector<std::pair<TVultarQuestion*, qint32>> numeros;
        ~NumerosRendus()
        {
            for (const auto& [question, numero] : numeros)
                question->NumeroUnique = numero;
        }
    } rendus;
    if (dejaOuvert)
        for (qint32 i = 0; i < prm.NbQuestionsFichier(); ++i) {
            auto* q = const_cast<TVultarQuestion*>(prm.QuestionFichierLue(i));
            rendus.numeros.emplace_back(q, q->NumeroUnique);
        }
    // Each questionnaire read, with the element each of its questions got:
    // the elements' references are translated once they are numbered, and
    // the questionnaire stays with its reader, who will ask which element
    // shows which question: the conversion knows it.
    std::vector<std::unique_ptr<NiveauConversion>> niveaux;
    // The first level is the study itself and only borrows prm; each expanded sub-questionnaire
    // adds a level that owns its own. ChargeQuestionsVultar recognises the main study by this
    // first place.
    niveaux.push_back(std::make_unique<NiveauConversion>());
    niveaux.front()->Prm = &prm;
    struct SuiviConversion
    {
        TLDVNode& document;
        // Declared after niveaux, so it runs first and the document's pointers are cleared before
        // the levels they refer to are destroyed.
        ~SuiviConversion()
        {
            document.FNiveauxConversion = nullptr;
            document.FNiveauConversion = nullptr;
            document.FDernierBlocVultar = nullptr;
        }
    } suivi{*this};
    FNiveauxConversion = &niveaux;
    FNiveauConversion = niveaux.front().get();
    FConversionIncertaine = false;
    FMessageConversion.clear();
    // From here on the former content is gone, so every return that must preserve the document has
    // to stand above this line.
    Clear();
    FNoMaxQuestionnaire = 0;
    FListeNumeroUnique.Clear();
    FClassesNonCreees.clear();
    // One walk at the end instead of one per element.
    AutoActualise = false;
    FQuickAddODV = true;
    FQuickAddChild = true;
    FFichierVultarEnChargment = FileName;

    // Quotas, rotations and constants do not depend on the elements and are loaded before them;
    // each of these calls replaces what the document held.
    ChargeQuotasDynVultar(prm);
    ChargeRotationsQuotasVultar(prm);
    ChargeConstantesVultar(prm);

    // One of the four flags is enough to make the study protected. Without any, the password and
    // flags are cleared, so that nothing of a previously loaded study remains.
    const bool protege = prm.PasseU || prm.PasseT || prm.PasseS || prm.PasseP;
    if (protege) {
        FMotDePasseVultar = prm.MotPasse;
        FPWDParam = prm.PasseP;
        FPWDSaisie = prm.PasseS;
        FPWDTraite = prm.PasseT;
        FPWDUtil = prm.PasseU;
    } else {
        FMotDePasseVultar.clear();
        FPWDParam = FPWDSaisie = FPWDTraite = FPWDUtil = false;
    }
    if (!FSilentPassword && protege && !VerifMPasseVultar(&prm))
        return false;

    ChargeTitreVultar(FileName);
    ChargeIntroVultar(FileName);
    // A study without tags passes null, so the options do not keep pointing at the tags of an
    // earlier one.
    OptionDoc().SetTags(prm.IsTagsExists() ? prm.Tags() : nullptr);
    MajVerrou(FileName);
    ChargeQuestionsVultar(prm);
    ChargeClotureVultar(FileName);
    // The document ends with an empty closed question. AddTVQ looks for it to insert new questions
    // in front of it, and AligneThemeTableauVultar treats the last position as taken, so it must
    // be added after the closing text.
    if (std::unique_ptr<TObjetDV> fermeture = CreeElementVultar(QStringLiteral("TDVQuali"), {}))
        Add(std::move(fermeture));
    if (OptionDoc().TitreDocument().isEmpty())
        OptionDoc().SetTitreDocument(SEnquete);

    // Restored before the walk rather than left to the guard, so the walk below already runs with
    // the settings the document had on entry.
    AutoActualise = fin.autoActualise;
    FQuickAddODV = fin.quickAddODV;
    FQuickAddChild = fin.quickAddChild;
    // The questions read, the walk, the references: the steps the one
    // waiting is told of.
    const qint32 etapes = prm.NBChamps() + 2;
    MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmLoad, false, 0);
    // With 10 questions there are 12 steps: the reading reports 1 to 10, the end of the walk is 11
    // and the translated references are 12.
    AvancementConversion::Signale(etapes - 1, etapes);
    TraduitReferencesConversion(niveaux);
    AvancementConversion::Signale(etapes, etapes);
    FReferencesDocument = true;
    FTitresDocument = true;
    // The resolved path is preferred; the name as given is kept only when it could not be
    // resolved.
    FFichierVultarSource = fichier.isEmpty() ? FileName : fichier;
    FQuestionsSansElement.clear();
    // Only the main study is listed, not the questions of expanded blocks. Each title is brought
    // to one line: "Age\r\nin years" becomes "Age in years".
    for (const auto& [question, element] : niveaux.front()->Faits)
        if (question && !element)
            FQuestionsSansElement << const_cast<TVultarQuestion*>(question)
                                         ->FTitre.Text()
                                         .remove(QLatin1Char('\r'))
                                         .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                         .trimmed();
    FSansElementConnu = true;
    // The correspondence is worth keeping only when the questionnaire outlives this call, that is
    // when it was borrowed, and when no question was expanded or read under lock.
    if (dejaOuvert && !FConversionIncertaine)
        RetientCorrespondanceConversion(prm, niveaux.front()->Faits);
    // Cleared ahead of the guard, so the document holds no pointer into the local levels while the
    // message box is open.
    FNiveauxConversion = nullptr;
    FNiveauConversion = nullptr;
    if (!FMessageConversion.isEmpty() && !FRetientMessageConversion)
        MessageInformationVultar(FMessageConversion);
    return true;
}

void TLDVNode::ChargeQuotasDynVultar(TvultarParam& Prm)
{
    LesQuotasDynVul.Clear();
    // Each quota writes itself as text into a fresh list, and the lines of all quotas are then put
    // end to end in file order.
    for (int i = 0; i < Prm.QuotaDyn.Count(); ++i) {
        TStringList lignes;
        Prm.QuotaDyn.Items(i)->Sauver(lignes, 0);
        for (int k = 0; k < lignes.Count(); ++k)
            LesQuotasDynVul.Add(lignes.Strings(k));
    }
}

// Rebuilds both lists from the questionnaire: rotations become groups of question ranges, and
// quotas become groups of combinations. The old content is dropped first, so calling it again does
// not duplicate anything.
void TLDVNode::ChargeRotationsQuotasVultar(TvultarParam& Prm)
{
    FListeRotation.Clear();
    FListeQuota.Clear();
    for (int i = 0; i < Prm.Rotation.Count(); ++i) {
        const TStxGroupe* groupe = Prm.Rotation.Items(i);
        auto rotation = New<TGroupeRotation>();
        rotation->Titre = groupe->Nom;
        rotation->Melange = groupe->Melange;
        // A group without a list is still added, with no block in it, so the groups keep the same
        // positions as in the questionnaire.
        if (groupe->Liste)
            for (int k = 0; k < groupe->Liste->Count(); ++k) {
                const TStxGroupe* sousGroupe = groupe->Liste->Items(k);
                auto bloc = New<TRotation>();
                bloc->Question_Debut = sousGroupe->Qd;
                bloc->Question_Fin = sousGroupe->Qf;
                bloc->Titre = sousGroupe->Nom;
                bloc->Melange = sousGroupe->Melange;
                rotation->Add(std::move(bloc));
            }
        FListeRotation.Add(std::move(rotation));
    }
    for (int i = 0; i < Prm.QuotaDyn.Count(); ++i) {
        const TStxQuota* quota = Prm.QuotaDyn.Items(i);
        auto groupe = New<TGroupeQuota>();
        groupe->LesQuestions().Assign(quota->Question);
        groupe->LesTitres().Assign(quota->TSL);
        groupe->Titre = quota->NomQuota;
        for (int k = 0; k < quota->Combinaison.Count(); ++k) {
            const TList2Int* paires = quota->Combinaison.Items(k);
            auto combinaison = New<TCombinaison>();
            for (int j = 0; j < paires->Count(); ++j) {
                // A negative first number marks the pair that carries the quantity; any other pair
                // is a question and its answer. The pairs (-1, 50), (3, 2), (7, 1) give a quantity
                // of 50 for answer 2 of question 3 together with answer 1 of question 7.
                if (paires->GetEntier1(j) < 0) {
                    combinaison->Quantite = paires->GetEntier2(j);
                } else {
                    auto couple = New<TLesCouples>();
                    couple->Question = paires->GetEntier1(j);
                    couple->Reponse = paires->GetEntier2(j);
                    combinaison->Add(std::move(couple));
                }
            }
            // Titles and combinations go by the same position. When there are fewer titles, the
            // remaining combinations keep their initial text.
            if (k < quota->TSL.Count())
                combinaison->Texte = quota->TSL.Strings(k);
            groupe->LesCombinaisons().Add(std::move(combinaison));
        }
        FListeQuota.Add(std::move(groupe));
    }
}

// The study's constants travel with the document, kept where the study
// kept them (inside the questionnaire, or in its ".cst" file, which a save
// of the document then writes beside it): the classic file written back from
// the document holds them again.
void TLDVNode::ChargeConstantesVultar(TvultarParam& Prm)
{
    TOptionDoc& options = OptionDoc();
    // The flag is true while the constants are assigned and takes the study's own setting only
    // afterwards; keep the three steps in this order.
    options.StockeCSTInDVS = true;
    options.Constantes().Assign(Prm.GetConstantes());
    options.StockeCSTInDVS = Prm.StockeCSTInP();
}

void TLDVNode::ChargeTitreVultar(const QString& FileName)
{
    // Without a title text neither the title nor its font is touched; LoadVultar supplies a
    // default title later if there is still none.
    const QString titre = TextesPRE::LitTextePRE(FileName, QStringLiteral("TITRE"));
    if (titre.isEmpty())
        return;
    OptionDoc().SetTitreDocument(titre);
    const QString police = TextesPRE::LitChainePRE(FileName, QStringLiteral("ftTitre"));
    if (!police.isEmpty())
        TexteVersPolice(OptionDoc().PoliceTitre, police);
}

void TLDVNode::AjouteTextePREVultar(const QString& FileName, const QString& Cle, const QString& CleFont,
                                    const QString& ClePosition)
{
    // Shared by the introduction and the closing text, which differ only in their keys. An empty
    // text adds no element at all, so its font and position are not read either.
    const QString texte = TextesPRE::LitTextePRE(FileName, Cle);
    if (texte.isEmpty())
        return;
    std::unique_ptr<TObjetDV> element = CreeElementVultar(QStringLiteral("TDVInsertTexte"), texte);
    if (!element)
        return;
    const QString police = TextesPRE::LitChainePRE(FileName, CleFont);
    // With no font description, or on an element without a font, the element keeps what it was
    // created with.
    if (!police.isEmpty() && element->Font)
        TexteVersPolice(*element->Font, police);
    if (auto* position = dynamic_cast<IPositionTexteVultar*>(element.get()))
        position->SetPosTxt(TextesPRE::LitModePRE(FileName, ClePosition));
    Add(std::move(element));
}

// The text is added at the end of the document as it stands, so this has to run before the
// questions are read, and ChargeClotureVultar after them.
void TLDVNode::ChargeIntroVultar(const QString& FileName)
{
    AjouteTextePREVultar(FileName, QStringLiteral("INTRO"), QStringLiteral("ftIntro"),
                         QStringLiteral("PRESIntro"));
}

void TLDVNode::ChargeClotureVultar(const QString& FileName)
{
    AjouteTextePREVultar(FileName, QStringLiteral("CLS"), QStringLiteral("ftCls"), QStringLiteral("PRESCLS"));
}

namespace {

// Each label of an element made from a classic question takes the code it
// has there, when the element holds the question's labels in order (a
// closed question ends them with an empty answer, which has none).
void NumeroteCodesVultar(TObjetDV* Element, TVultarQuestion& TVQ)
{
    // Callers pass the result of a creation directly, and that is null when the question got no
    // element.
    if (!Element)
        return;
    const QStringList textes = TVQ.Getreponses().ToQStringList();
    QList<TDVReponse*> reponses;
    for (int i = 0; i < Element->Count(); ++i)
        if (auto* r = dynamic_cast<TDVReponse*>(Element->Fils(i)))
            reponses.append(r);
    // With fewer answers than labels the two lists cannot be matched by position, so no code is
    // set at all.
    if (reponses.size() < textes.size())
        return;
    for (qsizetype i = 0; i < reponses.size(); ++i) {
        // The code is the position counted from 1, given only where the label is identical;
        // otherwise it is 0. Labels "Yes", "No" against answers "Yes", "No" and an empty one give
        // the codes 1, 2 and 0.
        const bool libelle = i < textes.size() && reponses.at(i)->Libelle() == textes.at(i);
        reponses.at(i)->SetCodeVultar(libelle ? qint32(i) + 1 : 0, Element->ObjetID());
    }
}

} // namespace

// Converts the questions in file order, each with the marks around it, appending everything to the
// document. It calls itself through ChargeVultarQuestion when a sub-questionnaire is expanded, so
// whatever it keeps in the document's fields must survive that nesting.
bool TLDVNode::ChargeQuestionsVultar(TvultarParam& Prm)
{
    // Element of the question just before, needed to widen a text field when a linked cell
    // follows. It is null when that question gave no element of its own.
    TObjetDV* precedent = nullptr;
    const qint32 nombre = Prm.NBChamps();
    const bool principal = FNiveauxConversion != nullptr && !FNiveauxConversion->empty() &&
                           FNiveauConversion == FNiveauxConversion->front().get();
    for (qint32 n = 1; n <= nombre; ++n) {
        // Questions are numbered from 1. A number without a question is skipped and leaves no
        // trace in the level's record.
        TVultarQuestion* q = Prm.GetQuestion(n);
        if (!q)
            continue;
        // A study with data keeps the numbers its file gives its questions,
        // so that a question moved in the document is known as moved when
        // the file is written again.
        if (!(FLocked && FConserveQuestionsVultar && q->NumeroUnique > 0))
            q->NumeroUnique = -1;
        // In TypeTheme and TypeTableau, 1 opens and 2 closes. The theme is opened before the table
        // and closed after it, so a question that does both leaves the table nested inside the
        // theme.
        if (q->TypeTheme == 1)
            if (auto theme = CreeElementVultar(QStringLiteral("TDVTheme"), LibelleSansRetours(q->gettheme())))
                Add(std::move(theme));
        if (q->TypeTableau == 1)
            if (auto tableau =
                    CreeElementVultar(QStringLiteral("TDVDebTableau"), LibelleSansRetours(q->gettableau())))
                Add(std::move(tableau));

        auto* texte = dynamic_cast<TvultarTexte*>(q);
        // The cast of a null pointer is null, so the first question, or one after a question
        // without an element, cannot be folded.
        auto* largeur = dynamic_cast<ILargeurTexteVultar*>(precedent);
        // The element that shows the question: a sub-questionnaire call
        // expanded inline is shown by its block.
        const TObjetDV* montre = nullptr;
        if (FLocked && FConserveQuestionsVultar) {
            FConversionIncertaine = true;
            precedent = ChargeQuestionVerrouillee(Prm, q, texte && texte->isLink());
            NumeroteCodesVultar(precedent, *q);
            montre = precedent;
        } else if (texte && texte->isLink() && EstDeClasse(precedent, "TDVTexte") && largeur) {
            // A text of 20 characters followed by linked cells of 30 and 10 becomes one field of
            // 50, then 60. The previous element stays current, so a whole chain of links folds
            // into it and each of those questions is recorded as shown by it.
            largeur->SetNbCaracteres(largeur->NbCaracteres() + texte->Champ);
            montre = precedent;
        } else {
            // Cleared before the call so that a block left by an earlier question is not taken for
            // the one showing this question.
            FDernierBlocVultar = nullptr;
            std::unique_ptr<TObjetDV> element = ChargeVultarQuestion(q);
            precedent = element.get();
            // The pointer was read before the move; it must be dropped when the document refuses
            // the element, because the codes and the next question use it.
            if (element && AddObjetDV(std::move(element)) < 0)
                precedent = nullptr;
            NumeroteCodesVultar(precedent, *q);
            montre = precedent ? precedent : FDernierBlocVultar;
            FDernierBlocVultar = nullptr;
        }
        // Questions with no element are recorded as well, with null: that is how LoadVultar finds
        // the titles to list at the end.
        if (FNiveauConversion)
            FNiveauConversion->Faits.emplace_back(q, montre);

        if (q->TypeTableau == 2)
            if (auto fin = CreeElementVultar(QStringLiteral("TDVFinTableau"), SFinDeTableau))
                Add(std::move(fin));
        if (q->TypeTheme == 2)
            if (auto fin = CreeElementVultar(QStringLiteral("TDVFinTheme"), {}))
                Add(std::move(fin));
        // The study's own questions count; those of a block read inside
        // one of them are part of its step.
        if (principal)
            AvancementConversion::Signale(n, nombre + 2);
    }
    return true;
}

// A study that holds respondents must get back the very record its data
// file was written with, and its stored answers must read the same: a
// question whose element would give back another kind, another cell,
// other labels, other help lines or another identifier, or that has no
// element at all, is kept whole. Linked text cells stay apart instead of
// widening the text before them: folded, their cells would merge.
TObjetDV* TLDVNode::ChargeQuestionVerrouillee(TvultarParam& Prm, TVultarQuestion* TVQ, bool Liee)
{
    // An empty reason means the ordinary element may be used; any other text makes the question be
    // kept whole and is stored with it.
    QString motif;
    std::unique_ptr<TObjetDV> element;
    if (dynamic_cast<TvultarSsQuest*>(TVQ)) {
        // Expanded, its questions would join the main record; as the old
        // call element it would be written back as another kind. It has no
        // cell: kept whole, it reads the same.
        motif = SMotifSousQuestionnaire;
    } else if (Liee) {
        motif = SMotifQuestionLiee;
    } else if (!ElementVultarPossible(TVQ)) {
        motif = SMotifSansElement;
    } else {
        // The ordinary element is tried out by a round trip: it is made, asked for a classic
        // question, and that question is compared with the original. Nothing has been added to the
        // document yet, so a failed trial leaves no trace.
        element = ChargeVultarQuestion(TVQ);
        std::unique_ptr<TVultarQuestion> refaite(element ? element->GetVultarQuestion() : nullptr);
        if (!refaite) {
            motif = SMotifSansElement;
        } else {
            // The record is compared first and the content only if the record agrees, so the
            // reason given is the first difference met.
            motif = StructureVultar::EcartEnregistrement(*TVQ, nullptr, *refaite, &Prm);
            if (motif.isEmpty())
                motif = StructureVultar::EcartContenu(*TVQ, *refaite);
        }
    }
    if (!motif.isEmpty()) {
        auto gardee = CreateObjetDV<TDVQuestionConservee>(this, LibelleSansRetours(TVQ->GetTitre()));
        // A version below 22 is passed on and any other becomes 0: 21 gives 21, while 22 gives 0.
        gardee->ConserveQuestion(*TVQ, Prm.Version() < 22 ? Prm.Version() : quint8(0));
        gardee->SetMotif(motif);
        // This assignment destroys the ordinary element of the trial, if there was one; a single
        // element is added for the question.
        element = std::move(gardee);
    }
    TObjetDV* resultat = element.get();
    if (!element || AddObjetDV(std::move(element)) < 0)
        return nullptr;
    return resultat;
}

bool TLDVNode::ElementVultarPossible(const TVultarQuestion* TVQ) const
{
    // This list repeats the choices of ChargeVultarQuestion, including the condition on key
    // variables. A type added there must be added here too, or a locked study will keep its
    // questions whole without trying the element.
    return dynamic_cast<const TvultarQuali*>(TVQ) || dynamic_cast<const TvultarHeure*>(TVQ) ||
           dynamic_cast<const TvultarCalcul*>(TVQ) || dynamic_cast<const TvultarQuanti*>(TVQ) ||
           dynamic_cast<const TvultarDate*>(TVQ) || dynamic_cast<const TvultarTexte*>(TVQ) ||
           (dynamic_cast<const TvultarVarClef*>(TVQ) && FLoadAncienSousQuestionnaire) ||
           dynamic_cast<const TvultarSsQuest*>(TVQ);
}

// ---- editing with single classic questions -------------------------------------------------

void TLDVNode::AligneThemeTableauVultar(TVultarQuestion* TVQ, TObjetDV* ODV, int)
{
    // Brings the marks around an element already in the document into line with its classic
    // question. Each insertion or deletion shifts the elements behind it, so positions are asked
    // for again instead of being kept from one step to the next.
    const auto position = [this, ODV] { return IndexOfDVObjet(ODV); };
    // A position outside the document simply answers no, which lets the tests below look one or
    // two places away without checking the bounds.
    const auto est = [this](int i, const char* classe) {
        return i >= 0 && i < Count() && EstDeClasse(GetObjetDV(i), classe);
    };
    // The answers of a closed question take the places right after it. For one at position 5 with
    // 3 answers the next free place is 5 + 3 + 1 = 9; for other questions it is 6.
    const int reponses = EstQuali(ODV) ? ODV->Count() : 0;

    // Table start.
    TObjetDV* avant = ODV;
    // The element a new theme has to precede: the table start when this question has one,
    // otherwise the question itself.
    if (TVQ->TypeTableau == 1) {
        const int p = position();
        const QString libelle = TVQ->gettableau().Text().trimmed();
        if (p > 0 && est(p - 1, "TDVDebTableau")) {
            // A start already in place is relabelled rather than replaced, so running this twice
            // does not stack marks.
            avant = GetObjetDV(p - 1);
            avant->SetLibelle(libelle);
        } else if (auto debut = CreeElementVultar(QStringLiteral("TDVDebTableau"), libelle)) {
            avant = debut.get();
            // If the document refuses the table start, the question itself again serves as the
            // reference for the steps below.
            if (!Insert(p, std::move(debut), 0))
                avant = ODV;
        }
    }
    // Stale marks before it.
    for (int i = IndexOfDVObjet(avant) - 1; i >= 1 && (est(i, "TDVDebTableau") || est(i, "TDVTheme"));
         i = IndexOfDVObjet(avant) - 1)
        Delete(i);

    // Theme start.
    if (TVQ->TypeTheme == 1) {
        const int p = position();
        const QString libelle = TVQ->gettheme().Text().trimmed();
        TObjetDV* theme = nullptr;
        // The theme stands directly before the question, or one place further when a table start
        // lies between them.
        if (p > 0 && est(p - 1, "TDVTheme"))
            theme = GetObjetDV(p - 1);
        else if (p > 1 && est(p - 2, "TDVTheme"))
            theme = GetObjetDV(p - 2);
        if (theme) {
            theme->SetLibelle(libelle);
        } else if (auto nouveau = CreeElementVultar(QStringLiteral("TDVTheme"), libelle)) {
            theme = nouveau.get();
            const TObjetDV* devant = TVQ->TypeTableau == 1 ? avant : ODV;
            if (!Insert(IndexOfDVObjet(devant), std::move(nouveau), 0))
                theme = nullptr;
        }
        // Keeps the theme just found or made and removes the others directly above it. The loop
        // stops at 1, so position 0 is never deleted.
        if (theme)
            for (int i = IndexOfDVObjet(theme) - 1; i >= 1 && est(i, "TDVTheme");
                 i = IndexOfDVObjet(theme) - 1)
                Delete(i);
    } else {
        for (int i = position() - 1; i >= 1 && est(i, "TDVTheme"); i = position() - 1)
            Delete(i);
    }

    // Table and theme ends.
    bool finTableau = false;
    if (TVQ->TypeTableau == 2) {
        const int p = position();
        // True while something follows the question and its answers. In a document of 8 elements,
        // a question at 4 with 2 answers gives 6 < 7, so place 7 is examined; at 5 it gives 7 < 7,
        // and the end is appended instead.
        if (p + reponses < Count() - 1) {
            if (!est(p + reponses + 1, "TDVFinTableau")) {
                if (auto fin = CreeElementVultar(QStringLiteral("TDVFinTableau"), SFinDeTableau))
                    finTableau = Insert(p + reponses + 1, std::move(fin), 0);
            } else {
                // An end already there counts as much as a new one, because the theme end must be
                // placed beyond it in both cases.
                finTableau = true;
            }
        } else if (auto fin = CreeElementVultar(QStringLiteral("TDVFinTableau"), SFinDeTableau)) {
            finTableau = AddObjetDV(std::move(fin)) >= 0;
        }
    }
    if (TVQ->TypeTheme == 2) {
        // One place further when a table end follows the question, so that the theme closes
        // outside the table.
        const int p = position() + (finTableau ? 1 : 0);
        if (p + reponses < Count() - 1) {
            if (!est(p + reponses + 1, "TDVFinTheme"))
                if (auto fin = CreeElementVultar(QStringLiteral("TDVFinTheme"), {}))
                    Insert(p + reponses + 1, std::move(fin), 0);
        } else if (auto fin = CreeElementVultar(QStringLiteral("TDVFinTheme"), {})) {
            AddObjetDV(std::move(fin));
        }
    }

    // Marks of a container the question no longer opens or closes.
    const auto retireMarques = [&](const char* debut, const char* fin) {
        const int p = position();
        // For the first question this looks at position -1, which answers no.
        if (est(p - 1, debut)) {
            Delete(p - 1);
            return;
        }
        // The search starts behind the answers, stops at the next element of the base class and
        // leaves the document's last element alone. After a deletion the index stays, since the
        // following element has moved into that place.
        for (int i = p + reponses + 1; i < Count() - 1;) {
            TObjetDV* element = GetObjetDV(i);
            if (EstDeClasse(element, fin))
                Delete(i);
            else if (EstDeClasse(element, "TObjetDVBase"))
                break;
            else
                ++i;
        }
    };
    if (TVQ->TypeTableau == 0)
        retireMarques("TDVDebTableau", "TDVFinTableau");
    if (TVQ->TypeTheme == 0)
        retireMarques("TDVTheme", "TDVFinTheme");
}

bool TLDVNode::InsertTVQ(qint32 NoQuestion, TVultarQuestion* TVQ, bool Liberer)
{
    // With Liberer the question is destroyed on every way out, including a false result and the
    // exception; without it the caller remains the owner.
    std::unique_ptr<TVultarQuestion> possede(Liberer ? TVQ : nullptr);
    const int b = IndexOfNoVulQuestion(NoQuestion, nullptr);
    if (b == -1)
        return false;
    std::unique_ptr<TObjetDV> element = ChargeVultarQuestion(TVQ);
    // Also reached for a null question, in which case the message carries an empty class name.
    if (!element)
        throw Exception(SErreurStructureVultar.arg(TVQ ? TVQ->ClassName() : QString()));
    // The new question goes before the marks that open the one it precedes. With a theme at 4, a
    // table start at 5 and the question at 6, the insertion point is 4; at 6 it would fall inside
    // that table and theme.
    int point = b;
    if (point > 0 && EstDeClasse(GetObjetDV(point - 1), "TDVDebTableau"))
        --point;
    if (point > 0 && EstDeClasse(GetObjetDV(point - 1), "TDVTheme"))
        --point;
    TObjetDV* nouveau = element.get();
    try {
        if (!Insert(point, std::move(element), 0))
            return false;
    } catch (...) {
        return false;
    }
    // Updates are held back while the marks are adjusted, which may insert and delete several
    // elements in a row.
    const bool autoActualise = AutoActualise;
    AutoActualise = false;
    // The question is already in the document at this point, so an exception while adjusting its
    // marks does not change the result.
    try {
        AligneThemeTableauVultar(TVQ, nouveau, IndexOfDVObjet(nouveau));
    } catch (...) {
    }
    AutoActualise = autoActualise;
    return true;
}

int TLDVNode::AddTVQ(TVultarQuestion* TVQ, bool Liberer)
{
    std::unique_ptr<TVultarQuestion> possede(Liberer ? TVQ : nullptr);
    std::unique_ptr<TObjetDV> element = ChargeVultarQuestion(TVQ);
    if (!element) {
        // The class name is read before the question is released on the next line, because the
        // exception text needs it.
        const QString classe = TVQ ? TVQ->ClassName() : QString();
        possede.reset();
        throw Exception(SErreurStructureVultar.arg(classe));
    }
    TObjetDV* nouveau = element.get();
    // To be called only once the element is in the document, since it asks for its position there.
    const auto aligne = [&] {
        const bool autoActualise = AutoActualise;
        AutoActualise = false;
        AligneThemeTableauVultar(TVQ, nouveau, IndexOfDVObjet(nouveau));
        AutoActualise = autoActualise;
    };
    // In an empty document the closing question is added right after the new one, and before the
    // marks are adjusted, because that step counts on a last element behind the question.
    if (Count() == 0) {
        if (AddObjetDV(std::move(element)) < 0)
            return -1;
        if (auto fermeture = CreeElementVultar(QStringLiteral("TDVQuali"), {}))
            Add(std::move(fermeture));
        aligne();
        return 0;
    }
    TObjetDV* dernier = GetObjetDV(Count() - 1);
    // An empty closed question in last place is taken for the closing one and has to remain last.
    // In a document of 6 elements the new question takes position 5 and the closing one moves to
    // the end.
    if (EstQuali(dernier) && dernier->Count() == 0) {
        const int index = Count() - 1;
        if (!Insert(index, std::move(element), 0))
            return -1;
        aligne();
        return index;
    }
    return AddObjetDV(std::move(element));
}

bool TLDVNode::DeleteQuestion(qint32 NoQuestion)
{
    const int i = IndexOfNoVulQuestion(NoQuestion, nullptr);
    if (i == -1)
        return false;
    TObjetDV* element = GetObjetDV(i);
    const auto est = [this](int k, const char* classe) {
        return k >= 0 && k < Count() && EstDeClasse(GetObjetDV(k), classe);
    };
    // A container mark goes with the question only when its pair encloses
    // nothing else: a table still holding other questions keeps its start
    // and its end, so the document stays balanced.
    const int apres = i + 1 + (EstQuali(element) ? NbEntreesReponses(i) : 0);
    // A pair counts only when its start lies directly before the question and its end directly
    // after its answers. For a closed question at 5 with 3 answer entries, those places are 4 and
    // 9.
    const bool tableau = est(i - 1, "TDVDebTableau") && est(apres, "TDVFinTableau");
    // When the table goes too, its theme has to be looked for one place further out on each side.
    const int avantTheme = tableau ? i - 2 : i - 1;
    const int apresTheme = tableau ? apres + 1 : apres;
    const bool theme = est(avantTheme, "TDVTheme") && est(apresTheme, "TDVFinTheme");

    // Deletions run from the highest position to the lowest, so the positions computed above stay
    // valid. With a theme at 3, a table at 4, a question without answers at 5 and the ends at 6
    // and 7, the order is 7, 6, 5, 4, 3.
    if (theme)
        Delete(apresTheme);
    if (tableau)
        Delete(apres);
    Delete(i);
    if (tableau)
        Delete(i - 1);
    if (theme)
        Delete(avantTheme);
    return true;
}

// ---- quotas refreshed from elsewhere -------------------------------------------------------

void TLDVNode::ChargerQuotasFromP()
{
    // The early returns leave the present quotas and rotations as they are, since the lists are
    // emptied only by the two loading calls at the end.
    const QString fichier = GetFichierP();
    if (!FileExists(fichier))
        return;
    TvultarParam prm;
    prm.SetNom(fichier);
    const QString extension = ExtractFileExt(fichier);
    if (extension.size() > 1)
        prm.SetExtension(extension);
    prm.SetGereStx(true);
    prm.SetFichierStx(true);
    prm.SetEstOuvert(true);
    if (!prm.EstOuvert())
        return;
    ChargeQuotasDynVultar(prm);
    ChargeRotationsQuotasVultar(prm);
}

bool TLDVNode::LockedToAddQuest() const
{
    // The sort plan alone decides: as soon as it holds anything, the answer is true.
    return !OptionDoc().PlanDeTri().isEmpty();
}

void TLDVNode::ChargerQuotasFromExt(const QString& Ext)
{
    try {
        // The extension may come with or without its dot: "abc" and ".abc" lead to the same file
        // name.
        QString extension = Ext;
        if (!extension.isEmpty() && !extension.startsWith(u'.'))
            extension.prepend(u'.');
        const QString fichier = ChangeFileExt(Fichier(), extension);
        if (!FileExists(fichier))
            return;
        // The other file is loaded into a temporary document, so the current one keeps its own
        // questions and options. It is made silent before the load, because LoadVultar calls the
        // password check only when that setting is off.
        TLDVNode voisin;
        voisin.SetSilentPassword(true);
        if (!voisin.LoadFromFile(fichier, false, true))
            return;
        // Only the quotas are taken over, and only after a successful load; the rotations of this
        // document stay. Both forms are copied together, the text lines and the groups, because
        // they describe the same quotas.
        LesQuotasDynVul.Assign(voisin.LesQuotasDynVul);
        FListeQuota.Assign(voisin.FListeQuota);
    } catch (...) {
    }
}
