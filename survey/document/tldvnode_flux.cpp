// The document's stream and file: the version, the header, the element
// block, the options and the fields later versions appended, the pairing of
// a stored document with the study's classic questionnaire, and the save
// through a temporary file.
#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/tcodecmps.h"
#include "base/textfunctions.h"
#include "platform/ansicodec.h"
#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/messagebox.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/classesdocument.h"
#include "survey/document/fichierquotas.h"
#include "survey/document/idimensionstextereglables.h"
#include "survey/document/ifichierdonneessousquestionnaire.h"
#include "survey/document/octetsdisponibles.h"
#include "survey/document/ouverturedocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/tldvnode.h"
#include "survey/model/copiesressources.h"

#include "survey/document/ouverturedocument.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trd_tracinglist.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/tdvinconnu.h"
#include "survey/model/tfichenote.h"
#include "survey/model/tobjetdv.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr double VersionEnteteFlux = 2.29;
constexpr double VersionOptionsEnregistrementFlux = 2.37;
constexpr double VersionChampsSuivantsFlux = 1.0;

// The classic questionnaires a stored document is paired with while it is
// read: the study's own, then one per sub-questionnaire companion file.
struct AppariementFlux
{
    struct Questionnaire
    {
        QString Fichier;
        TvultarParam* Param = nullptr;
    };
    std::vector<Questionnaire> Questionnaires;
    std::vector<std::unique_ptr<TvultarParam>> Ouverts;
    std::vector<qint32> Reprises; // per questionnaire; -1 when none
    QStringList Pile;
    bool AvecParam = false;
    int q = -1;
    qint32 c = 0;
    int NbSousQuestionnaires = 0;

    TvultarParam* Q() const { return q >= 0 ? Questionnaires[static_cast<size_t>(q)].Param : nullptr; }
    bool QuestionExiste(qint32 n) const
    {
        TvultarParam* param = Q();
        return param && param->GetNBChamps() >= n;
    }
};

void MessageInformationFlux(const QString& texte)
{
    ShowMessageBox(texte, SCaptionInformation, MB_OK | MB_ICONINFORMATION);
}

// The language the active one falls back to: the reference code, else the
// default reference language, else French.
QString LangueReferenceEffective(const QString& reference, const QString& parDefaut)
{
    if (!reference.isEmpty())
        return reference;
    if (!parDefaut.isEmpty())
        return parDefaut;
    return QStringLiteral("FRA");
}

QString NomSauvegardeDocument(const QString& fichier)
{
    QString extension = ExtractFileExt(fichier).mid(1);
    if (extension.isEmpty())
        extension = QStringLiteral("DVS");
    return ChangeFileExt(fichier, QStringLiteral(".~") + extension);
}

} // namespace

QString TLDVNode::GetFichierP() const
{
    return ChangeFileExt(Fichier(), QStringLiteral(".P"));
}

QString TLDVNode::GetFichierHTML() const
{
    return ChangeFileExt(Fichier(), QStringLiteral(".HTM"));
}

void TLDVNode::GetProtections(bool& Param, bool& Saisie, bool& Traite, bool& Util) const
{
    Param = FPWDParam;
    Saisie = FPWDSaisie;
    Traite = FPWDTraite;
    Util = FPWDUtil;
}

void TLDVNode::SetProtections(bool Param, bool Saisie, bool Traite, bool Util)
{
    FPWDParam = Param;
    FPWDSaisie = Saisie;
    FPWDTraite = Traite;
    FPWDUtil = Util;
}

// ---- events ----------------------------------------------------------------------------

void TLDVNode::DoOnErrorSave(const QString& ValMess, quint32 ErrWindows)
{
    if (OnErrorSave)
        OnErrorSave(ValMess, this, ErrWindows);
}

bool TLDVNode::DoOnPassWord(QString& Password, bool& Cancel)
{
    if (!OnPassWord)
        return false;
    OnPassWord(Password, Cancel, this);
    return true;
}

bool TLDVNode::VerifMPasseVultar(TvultarParam* Prm)
{
    const QString attendu = Prm ? Prm->MotPasse : FMotDePasseVultar;
    QString saisi;
    bool annule = false;
    if (!DoOnPassWord(saisi, annule))
        return false;
    while (!annule && saisi != attendu) {
        saisi.clear();
        DoOnPassWord(saisi, annule);
    }
    return !annule && saisi == attendu;
}

bool TLDVNode::MajVerrou(const QString& FileName)
{
    const QString fichier = TrimCtl(FileName).isEmpty() ? Fichier() : FileName;
    // The study's data files decide, not the file itself: a document saved
    // for the first time beside a study that holds respondents is locked
    // like the study's classic file.
    FLocked = !fichier.isEmpty() && !ListeFichiersDonnees(fichier).isEmpty();
    return FLocked;
}

// ---- writing -----------------------------------------------------------------------------

bool TLDVNode::SaveToStream(TStream& Flx)
{
    FVersion = FReferencesDocument ? VersionDocumentReferencesDV : VersionDocumentDV;
    if (FOptionDoc->TitreDocument().isEmpty())
        FOptionDoc->SetTitreDocument(SEnquete);
    if (FOptionDoc->Langues().Count() == 0 && FLangueActive != FLangueReference)
        FLangueActive = FLangueReference;

    TMemoryStream travail;
    TObjetDV* fermeture = Count() > 0 ? GetObjetDV(Count() - 1) : nullptr;
    const qint32 numeroFermeture = fermeture ? fermeture->NumeroUniqueDeQuestion() : -1;
    if (fermeture)
        fermeture->SetNumeroUniqueDeQuestion(-1);
    try {
        for (const auto& entree : FLNode)
            if (entree->FPere == -1 && entree->FLeObjetDV)
                entree->FLeObjetDV->SaveToStream(travail);
    } catch (...) {
        if (fermeture)
            fermeture->SetNumeroUniqueDeQuestion(numeroFermeture);
        throw;
    }
    if (fermeture)
        fermeture->SetNumeroUniqueDeQuestion(numeroFermeture);

    StreamWriteDouble(Flx, FVersion);
    EcritEntete(Flx);
    StreamWriteInt32(Flx, static_cast<qint32>(travail.Size()));
    travail.SaveToStream(Flx);
    travail.Clear();
    EcritOptions(travail);
    StreamWriteInt32(Flx, static_cast<qint32>(travail.Size()));
    travail.SaveToStream(Flx);
    EcritChampsSuivants(Flx);
    return true;
}

void TLDVNode::EcritEntete(TStream& Flx)
{
    TMemoryStream entete;
    StreamWriteInt32(entete, 0);
    if (!TrimCtl(FMotDePasseVultar).isEmpty())
        StreamWriteWideStr(entete, QString::fromLatin1(EncryptString(ToAnsi(FMotDePasseVultar))));
    else
        StreamWriteWideStr(entete, QString());
    StreamWriteBool(entete, FPWDParam);
    StreamWriteBool(entete, FPWDSaisie);
    StreamWriteBool(entete, FPWDTraite);
    StreamWriteBool(entete, FPWDUtil);
    StreamWriteInt32(entete, static_cast<qint32>(VersionMineurDocumentDV));
    FParametreFichier.SetInformations();
    FParametreFichier.SaveToStream(entete);
    const QString nomFichier = ExtractFileName(Fichier());
    if (FNomFichierInterne.compare(nomFichier, Qt::CaseInsensitive) != 0)
        FIdQuestionnaire.clear();
    FNomFichierInterne = nomFichier.isEmpty() ? FIdQuestionnaire : nomFichier;
    StreamWriteWideStr(entete, FNomFichierInterne);
    StreamWriteAnsiStr(entete, IdQuestionnaire());
    FIsIDQuestionnaireLu = true;
    StreamWriteInt32(entete, FNoMaxQuestionnaire);
    EcritTracing(entete);
    StreamWriteByte(entete, static_cast<quint8>(FTypeGenerationHTML));
    // Written only for a document whose references count as it numbers its
    // elements: every other document reads as it always did, and a reader
    // that does not know the field skips it with the rest of the header.
    // 2 when the labels' references count so too.
    if (FReferencesDocument) {
        StreamWriteByte(entete, FTitresDocument ? 2 : 1);
        // The questions no element shows, which the classic file alone
        // holds; -1 when not known.
        StreamWriteInt32(entete, FSansElementConnu ? qint32(FQuestionsSansElement.size()) : -1);
        for (const QString& titre : std::as_const(FQuestionsSansElement))
            StreamWriteWideStr(entete, titre);
        // Written only when the document's numbering would read them
        // otherwise: a reader finding nothing there leaves them as they are.
        const NumerosParIdentite numerotation = NumerotationRotationsQuotas();
        if (!numerotation.Numeros.empty())
            StreamWriteInt32(entete, qint32(numerotation.Numeros.size()));
        for (const auto& [numero, identite] : numerotation.Numeros) {
            StreamWriteInt32(entete, numero);
            StreamWriteWideStr(entete, identite.first);
            StreamWriteInt32(entete, identite.second);
        }
    }
    StreamWriteInt32(Flx, static_cast<qint32>(entete.Size()));
    entete.SaveToStream(Flx);
}

void TLDVNode::EcritTracing(TStream& Flx)
{
    StreamWriteBool(Flx, HasTracingObj());
    if (HasTracingObj())
        FTracingObj->SaveToStream(Flx);
}

void TLDVNode::EcritOptions(TStream& Flx)
{
    FOptionDoc->_SaveToStream(Flx);
}

void TLDVNode::EcritChampsSuivants(TStream& Flx)
{
    StreamWriteAnsiStr(Flx, FTitlePage);
    StreamWriteBool(Flx, AutoActualise);
    StreamWriteAnsiStr(Flx, FDataBaseName);
    FFichiersPrTraductions.SaveToStream(Flx);
    FFichierMessages.SaveToStream(Flx);
    for (const TStringList* liste : {&FFonctionsJavascriptExt, &FStyleCssExt}) {
        StreamWriteInt32(Flx, liste->Count());
        for (int i = 0; i < liste->Count(); ++i)
            StreamWriteAnsiStr(Flx, liste->Strings(i));
    }
    StreamWriteAnsiStr(Flx, GetModeleDeDocument());
    FDocumentTemplate->SaveToStream(Flx);
    FLstControl.SaveToStream(Flx);
    StreamWriteBool(Flx, FUseLstQuestReprise);
    FLstQuestReprise.SaveToStream(Flx);
    FLstQuestRepriseOpt.SaveToStream(Flx);
    Parametres().SaveToStream(Flx);
    StreamWriteInt32(Flx, FLesCommentaires->Count());
    for (int i = 0; i < FLesCommentaires->Count(); ++i)
        FLesCommentaires->Items(i)->SaveToStream(Flx);
    FListeRotation.SaveToStream(Flx);
    FListeQuota.SaveToStream(Flx);
    StreamWriteAnsiStr(Flx, FLangueReference);
    StreamWriteBool(Flx, GenJavaExterieur());
    StreamWriteBool(Flx, HasCibles());
    if (HasCibles())
        FCibles->SaveToStream(Flx);
}

// ---- reading -----------------------------------------------------------------------------

bool TLDVNode::LitEntete(TStream& Flx)
{
    const qint32 taille = StreamReadInt32(Flx);
    FVersionMineur = 0;
    if (taille <= 0)
        return false;
    TMemoryStream entete(LitOctetsDisponibles(Flx, taille));
    if (entete.AtEnd() || StreamReadInt32(entete) < 0)
        return false;
    if (!entete.AtEnd()) {
        QString chiffre;
        StreamReadWideStr(entete, chiffre);
        FMotDePasseVultar =
            TrimCtl(chiffre).isEmpty() ? QString() : FromAnsi(DecryptString(chiffre.toLatin1()));
    }
    for (bool* drapeau : {&FPWDParam, &FPWDSaisie, &FPWDTraite, &FPWDUtil})
        if (!entete.AtEnd())
            *drapeau = StreamReadBool(entete);
    if (!entete.AtEnd())
        FVersionMineur = StreamReadUInt32(entete);
    if (!entete.AtEnd())
        FParametreFichier.LoadFromStream(entete);
    if (!entete.AtEnd())
        StreamReadWideStr(entete, FNomFichierInterne);
    FIsIDQuestionnaireLu = !entete.AtEnd();
    if (FIsIDQuestionnaireLu)
        StreamReadAnsiStr(entete, FIdQuestionnaire);
    FIsVerifierNumeroUnique = entete.AtEnd();
    if (!FIsVerifierNumeroUnique)
        FNoMaxQuestionnaire = StreamReadInt32(entete);
    if (!entete.AtEnd())
        LitTracing(entete);
    if (!entete.AtEnd()) {
        const quint8 type = StreamReadByte(entete);
        // The reserved kinds generate as the newest known one.
        FTypeGenerationHTML = type == 0 ? TTypeGenerationHTML::tghHTML4 : TTypeGenerationHTML::tghHTML5;
    }
    const quint8 references = entete.AtEnd() ? 0 : StreamReadByte(entete);
    // A mark this version does not know (a newer writer's, or a damaged
    // byte) does not say how the references count: read in a guessed
    // numbering, titles and formulas would name other questions, and the
    // guess would be saved as the file's own.
    if (references > 2)
        throw Exception(SMarqueReferencesInconnue.arg(int(references)));
    FReferencesDocument = references != 0;
    FTitresDocument = references >= 2;
    FQuestionsSansElement.clear();
    FSansElementConnu = false;
    // What does not read as that list (a damaged or another writer's field)
    // leaves it unknown: a save with nothing to pair with is then refused,
    // never made as if nothing were lost.
    if (FReferencesDocument && entete.Size() - entete.Position() >= 4) {
        const qint32 nombre = StreamReadInt32(entete);
        if (nombre >= 0 && nombre <= (entete.Size() - entete.Position()) / 4) {
            try {
                for (qint32 k = 0; k < nombre; ++k) {
                    QString titre;
                    StreamReadWideStr(entete, titre);
                    FQuestionsSansElement << titre;
                }
                FSansElementConnu = true;
            } catch (const Exception&) {
                FQuestionsSansElement.clear();
            }
        }
    }
    // What does not read as that numbering leaves the rotations and quotas
    // in the numbers they are held in, as a document saved before it did.
    FNumerotationRotationsLue.reset();
    if (FSansElementConnu && entete.Size() - entete.Position() >= 4) {
        const qint32 nombre = StreamReadInt32(entete);
        if (nombre >= 0 && nombre <= (entete.Size() - entete.Position()) / 12) {
            try {
                NumerosParIdentite numerotation;
                for (qint32 k = 0; k < nombre; ++k) {
                    const qint32 numero = StreamReadInt32(entete);
                    QString identite;
                    StreamReadWideStr(entete, identite);
                    numerotation.Numeros[numero] = {identite, StreamReadInt32(entete)};
                }
                FNumerotationRotationsLue = std::move(numerotation);
            } catch (const Exception&) {
                FNumerotationRotationsLue.reset();
            }
        }
    }
    return true;
}

void TLDVNode::LitTracing(TStream& Flx)
{
    if (StreamReadBool(Flx))
        TracingObj()->LoadFromStream(Flx);
}

void TLDVNode::LitOptions(TStream& Flx, double VersionOptions, bool Enregistrement)
{
    if (Enregistrement) {
        FOptionDoc->_LoadFromStream(Flx);
    } else {
        FOptionDoc->SetVersion(VersionOptions);
        FOptionDoc->_LoadStream(Flx);
    }
}

bool TLDVNode::LitBlocOptions(TStream& Flx)
{
    if (Flx.AtEnd())
        return false;
    const qint32 taille = StreamReadInt32(Flx);
    if (!Flx.AtEnd() && taille > 0 && taille < Flx.Size()) {
        TMemoryStream options(LitOctetsDisponibles(Flx, taille));
        if (FVersion < VersionOptionsEnregistrementFlux)
            LitOptions(options, 1.0, false);
        else
            LitOptions(options, 0, true);
    }
    return true;
}

bool TLDVNode::LoadFromStream(TStream& Flx, TvultarParam* Param)
{
    FEnChargement = true;
    try {
        if (Flx.Remaining() <= 0) {
            MessageInformationFlux(SFichierDravenholNonValide);
            FEnChargement = false;
            return false;
        }
        Clear();
        FOptionDoc->setAllOptChanges(true);
        MajVerrou(Fichier());
        FVersion = StreamReadDouble(Flx);
        // A version that does not compare (damage) is as foreign as a newer one.
        if (!(FVersion <= VersionDocumentReferencesDV))
            throw Exception(SVersionIncompatibleOuvrir);

        if (FVersion >= VersionEnteteFlux && !Flx.AtEnd() && LitEntete(Flx)) {
            if (Param) {
                FMotDePasseVultar = Param->MotPasse;
                SetProtections(Param->PasseP, Param->PasseS, Param->PasseT, Param->PasseU);
            } else if (!FSilentPassword && (FPWDParam || FPWDSaisie || FPWDTraite || FPWDUtil) &&
                       !VerifMPasseVultar(nullptr)) {
                FEnChargement = false;
                return false;
            }
        }

        // Its format says it: the references count as the document numbers
        // its elements.
        if (FVersion >= VersionDocumentReferencesDV)
            FReferencesDocument = true;
        LitElements(Flx, Param);

        if (FVersion > VersionChampsSuivantsFlux) {
            if (LitBlocOptions(Flx))
                LitChampsSuivants(Flx);
        } else {
            LitOptions(Flx, 0, false);
        }

        FOptionDoc->setAllOptChanges(false);
        SetModified(false);
        FJavaScript = FOptionDoc->JavaScript();
        MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmLoad, false, 0);
        // Opened without the classic file they were numbered by, the
        // rotations and quotas count as the document does.
        if (!Param && FNumerotationRotationsLue && !QuestionnaireTenu())
            RotationsQuotasParIdentite(*FNumerotationRotationsLue);
        FNumerotationRotationsLue.reset();
    } catch (...) {
        FEnChargement = false;
        throw;
    }
    FEnChargement = false;
    return true;
}

void TLDVNode::LitElements(TStream& Flx, TvultarParam* Param)
{
    AppariementFlux a;
    a.AvecParam = Param != nullptr;
    if (Param) {
        a.Questionnaires.push_back({GetFichierP(), Param});
        a.Reprises.push_back(-1);
        a.q = 0;
    }

    const qint32 taille = StreamReadInt32(Flx);
    const qint64 fin = qMin(Flx.Position() + qMax<qint64>(taille, 0), Flx.Size());
    // The closing element is stored without unique number; while it is the
    // last record read it takes none, so that loading and saving again
    // gives the same highest number.
    TObjetDV* sansNumero = nullptr;
    qint32 maxAvant = 0;
    while (Flx.Position() < fin) {
        QString classe;
        StreamReadShortStr(Flx, classe);
        if (classe.isEmpty()) {
            Flx.SetPosition(fin);
            break;
        }
        std::unique_ptr<TObjetDV> element = ClassesObjetsDV().Create(classe, this, QString());
        if (!element) {
            auto inconnu = CreateObjetDV<TDVInconnu>(this);
            inconnu->SetTypeInconnu(classe);
            try {
                inconnu->LoadFromStream(Flx);
            } catch (const std::exception&) {
                continue;
            }
            Add(std::move(inconnu));
            continue;
        }
        element->LoadFromStream(Flx);
        TObjetDV* lu = element.get();

        const qint32 noVul = lu->NoVulQuestion();
        if ((a.c == 0 && noVul > 0) || !Param)
            a.c = noVul;

        const qint32 numero = lu->NumeroUniqueDeQuestion();
        const qint32 max = FNoMaxQuestionnaire;
        const int index = Add(std::move(element));
        if (index < 0)
            continue;
        if (numero == -1 && lu->NumeroUniqueDeQuestion() != -1) {
            sansNumero = lu;
            maxAvant = max;
        } else {
            sansNumero = nullptr;
        }

        if (EstQuali(lu)) {
            if (noVul <= 0 || (a.Q() && !a.QuestionExiste(a.c)))
                continue;
            if (TvultarParam* q = a.Q()) {
                lu->SetVultarQuestion(q->GetQuestion(a.c));
                ++a.c;
            }
            for (int k = 0; k < lu->Count(); ++k)
                FLNode.push_back(EntreeReponse(lu->Fils(k), index));
            continue;
        }
        if (a.AvecParam && InheritsFrom(lu, QStringLiteral("TDVSousQuestionnaireV2"))) {
            TvultarParam* q = a.Q();
            a.Pile.push_back(ChangeFileExt(q ? q->GetNomFichier() : GetFichierP(), QStringLiteral(".p")));
            ++a.NbSousQuestionnaires;
            const QString compagnon =
                AjouteSuffixeNom(GetFichierP(), QStringLiteral("_%1").arg(a.NbSousQuestionnaires));
            if (auto* sous = dynamic_cast<IFichierDonneesSousQuestionnaire*>(lu))
                sous->SetFichierDonneesSsousQuestionnaire(ChangeFileExt(compagnon, QStringLiteral(".g01")));
            if (FileExists(compagnon)) {
                auto nouveau = std::make_unique<TvultarParam>();
                nouveau->SetNom(ResolveExistingPath(compagnon));
                nouveau->SetGereStx(true);
                try {
                    nouveau->SetEstOuvert(true);
                } catch (const Exception&) {
                    // An unreadable companion pairs nothing.
                }
                if (nouveau->EstOuvert()) {
                    a.Reprises[static_cast<size_t>(a.q)] = a.c;
                    a.c = 2;
                    a.Questionnaires.push_back(
                        {ChangeFileExt(compagnon, QStringLiteral(".p")), nouveau.get()});
                    a.Reprises.push_back(-1);
                    a.Ouverts.push_back(std::move(nouveau));
                    a.q = static_cast<int>(a.Questionnaires.size()) - 1;
                }
            }
            continue;
        }
        if (a.AvecParam && InheritsFrom(lu, QStringLiteral("TDVFinSousQuestionnaireV2"))) {
            if (a.Pile.isEmpty())
                continue;
            const QString nom = a.Pile.takeLast();
            for (size_t i = 0; i < a.Questionnaires.size(); ++i) {
                const QString fichier =
                    a.Questionnaires[i].Param
                        ? ChangeFileExt(a.Questionnaires[i].Param->GetNomFichier(), QStringLiteral(".p"))
                        : a.Questionnaires[i].Fichier;
                if (fichier.compare(nom, Qt::CaseInsensitive) == 0) {
                    a.q = static_cast<int>(i);
                    if (a.Reprises[i] >= 0)
                        a.c = a.Reprises[i] + 2;
                    break;
                }
            }
            continue;
        }
        TvultarParam* q = a.Q();
        if (!q || noVul <= 0 || !a.QuestionExiste(a.c))
            continue;
        TVultarQuestion* question = q->GetQuestion(a.c);
        if (!question)
            continue;
        lu->SetLibelle(SupprimeRetours(question->GetTitre().Text()));
        lu->SetVultarQuestion(question);
        auto* dimensions = dynamic_cast<IDimensionsTexte*>(lu);
        auto* reglables = dynamic_cast<IDimensionsTexteReglables*>(lu);
        if (InheritsFrom(lu, QStringLiteral("TDVTexte")) && dimensions && reglables) {
            const qint32 lignes = dimensions->NbLignes();
            reglables->SetNbLignes(1);
            int absorbees = 0;
            while (a.QuestionExiste(a.c + 1 + absorbees)) {
                auto* texte = dynamic_cast<TvultarTexte*>(q->GetQuestion(a.c + 1 + absorbees));
                if (!texte || !texte->isLink())
                    break;
                reglables->SetNbCaracteres(dimensions->NbCaracteres() + texte->Champ);
                ++absorbees;
            }
            a.c += 1 + absorbees;
            reglables->SetNbLignes(lignes);
            if (lignes > 0)
                reglables->SetNbCaracteres(dimensions->NbCaracteres() / lignes);
        } else {
            ++a.c;
        }
    }

    if (sansNumero && Count() > 0 && GetObjetDV(Count() - 1) == sansNumero && EstQuali(sansNumero) &&
        sansNumero->Count() == 0) {
        if (const int i = FListeNumeroUnique.IndexOf(sansNumero->NumeroUniqueDeQuestion()); i >= 0)
            FListeNumeroUnique.Delete(i);
        sansNumero->SetNumeroUniqueDeQuestion(-1);
        FNoMaxQuestionnaire = maxAvant;
    }
    if (Count() > 0) {
        TObjetDV* dernier = GetObjetDV(Count() - 1);
        if (!(EstQuali(dernier) && dernier->Count() == 0))
            if (std::unique_ptr<TObjetDV> fermeture =
                    ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), this, QString()))
                Add(std::move(fermeture));
    }
}

void TLDVNode::LitChampsSuivants(TStream& Flx)
{
    if (!Flx.AtEnd())
        StreamReadAnsiStr(Flx, FTitlePage);
    if (!Flx.AtEnd())
        AutoActualise = StreamReadBool(Flx);
    if (!Flx.AtEnd()) {
        try {
            StreamReadAnsiStr(Flx, FDataBaseName);
        } catch (const Exception&) {
            FDataBaseName.clear();
        }
    }
    FFichiersPrTraductions.LoadFromStream(Flx);
    FFichierMessages.LoadFromStream(Flx);
    FFichierMessages.VerifMessages();
    for (TStringList* liste : {&FFonctionsJavascriptExt, &FStyleCssExt}) {
        if (Flx.AtEnd())
            break;
        const qint32 n = StreamReadInt32(Flx);
        for (qint32 i = 0; i < n && !Flx.AtEnd(); ++i) {
            QString nom;
            StreamReadAnsiStr(Flx, nom);
            // The calendar scripts come with the calendar setting, never from
            // the stored list.
            if (liste == &FFonctionsJavascriptExt &&
                ExtractFileName(nom).startsWith(QStringLiteral("calendar"), Qt::CaseInsensitive))
                continue;
            if (liste->IndexOf(nom) < 0)
                liste->Add(nom);
        }
    }
    if (!Flx.AtEnd())
        StreamReadAnsiStr(Flx, FModeleDeDocument);
    if (!Flx.AtEnd()) {
        FDocumentTemplate->SetPathStyle(FPathStyle);
        FDocumentTemplate->LoadFromStream(Flx);
    }
    FLstControl.LoadFromStream(Flx);
    if (!Flx.AtEnd())
        FUseLstQuestReprise = StreamReadBool(Flx);
    FLstQuestReprise.LoadFromStream(Flx);
    FLstQuestRepriseOpt.LoadFromStream(Flx);
    Parametres().LoadFromStream(Flx);
    if (!Flx.AtEnd()) {
        const qint32 n = StreamReadInt32(Flx);
        for (qint32 i = 0; i < n && !Flx.AtEnd(); ++i) {
            auto fiche = New<TFicheNote>();
            fiche->LoadFromStream(Flx);
            FLesCommentaires->Add(std::move(fiche));
        }
    }
    FListeRotation.LoadFromStream(Flx);
    try {
        FListeQuota.LoadFromStream(Flx);
    } catch (const Exception&) {
        FListeQuota.Clear();
    }
    if (!Flx.AtEnd()) {
        StreamReadAnsiStr(Flx, FLangueReference);
        FFichiersPrTraductions.SetLangueReference(FLangueReference);
        FFichierMessages.SetLangueReference(FLangueReference);
        FLangueActive = LangueReferenceEffective(FLangueReference, FDefaultLangueReference);
    }
    if (!Flx.AtEnd())
        FGenJavaExterieur = StreamReadBool(Flx);
    if (!Flx.AtEnd() && StreamReadBool(Flx))
        Cibles()->LoadFromStream(Flx);
}

// ---- files -------------------------------------------------------------------------------

namespace {

// The document's bytes, read through one opening. The document is the
// operator's own: a link to it is followed, as its saves do; but what the
// name leads to is read only when it is a regular file, and the opening
// waits on nothing: a name looked at before and become a pipe since would
// otherwise hold the window for good. Raises EFOpenError naming the file.
QByteArray LitDocumentEntier(const QString& Chemin)
{
    // Temporary files of ours left beside it by a killed save go at its
    // first opening of the session.
    NettoieTemporairesUneFois(Chemin);
    QByteArray octets;
    TEtatCompagnon etat;
    if (!LitFichierOrdinaire(Chemin, octets, TLien::Suivi, &etat))
        throw EFOpenError(TexteRefusLecture(Chemin, etat));
    return octets;
}

std::function<void()>& EntreExamenEtOuverture()
{
    static std::function<void()> pendant;
    return pendant;
}

} // namespace

void SetEntreExamenEtOuvertureDocument(std::function<void()> Pendant)
{
    EntreExamenEtOuverture() = std::move(Pendant);
}

bool TLDVNode::LoadFromFile(const QString& FileName, bool ChargerVultar, bool Silence)
{
    if (TrimCtl(FileName).isEmpty() || !FileExists(FileName)) {
        if (Silence)
            return false;
        MessageInformationFlux(SNomFichierIncorrect);
        throw Exception(SNomFichierIncorrect);
    }
    if (EntreExamenEtOuverture())
        EntreExamenEtOuverture()();
    TMemoryStream flux(LitDocumentEntier(ResolveExistingPath(FileName)));
    if (flux.Size() == 0) {
        if (!Silence)
            MessageInformationFlux(SFichierDravenholNonValide);
        if (OnAfterLoad)
            OnAfterLoad(this);
        return false;
    }

    std::unique_ptr<TvultarParam> param;
    bool resultat = false;
    try {
        FFichier = FileName;
        const qint64 debut = flux.Position();
        const double version = StreamReadDouble(flux);
        if (!(version <= VersionDocumentReferencesDV))
            throw Exception(SVersionIncompatibleOuvrir);
        if (version >= VersionEnteteFlux && !flux.AtEnd()) {
            // The header read aside: only its minor version counts here.
            TLDVNode lecteur;
            if (lecteur.LitEntete(flux))
                ChargerVultar = lecteur.VersionMineur() < 100;
        }
        flux.SetPosition(debut);

        if (ChargerVultar) {
            param = std::make_unique<TvultarParam>();
            param->SetNom(FileName);
            param->SetGereStx(true);
            try {
                param->SetEstOuvert(true);
            } catch (const Exception&) {
                param.reset();
            }
            if (!param || !param->EstOuvert() || param->GetNBChamps() == 0) {
                param.reset();
                ChargerVultar = false;
            }
        }

        FOptionDoc->SetTitreDocument(SEnquete);
        Clear();
        FEnChargement = true;
        if (param) {
            FNoMaxQuestionnaire = param->NoVersionMax;
            const bool protege = param->PasseP || param->PasseS || param->PasseT || param->PasseU;
            FMotDePasseVultar = protege ? param->MotPasse : QString();
            if (protege)
                SetProtections(param->PasseP, param->PasseS, param->PasseT, param->PasseU);
            else
                SetProtections(false, false, false, false);
            if (!FSilentPassword && protege && !VerifMPasseVultar(param.get())) {
                resultat = false;
            } else {
                ChargeQuotasDynVultar(*param);
                resultat = LoadFromStream(flux, param.get());
                if (resultat) {
                    if (!FOptionDoc->StockeCSTInDVS)
                        FOptionDoc->Constantes();
                    if (OnFileLoaded)
                        OnFileLoaded(this);
                }
                ChargeRotationsQuotasVultar(*param);
            }
        } else {
            resultat = LoadFromStream(flux, nullptr);
            if (resultat && OnFileLoaded)
                OnFileLoaded(this);
        }
    } catch (...) {
        FEnChargement = false;
        if (OnAfterLoad)
            OnAfterLoad(this);
        throw;
    }
    FEnChargement = false;
    if (OnAfterLoad)
        OnAfterLoad(this);
    return resultat;
}

bool TLDVNode::SaveToFile(const QString& FileName, bool SaveVultar, bool CheckQuestionnaire,
                          const QString& RepTemp, bool Trad)
{
    const bool traduire = FTraduire;
    if (!Trad)
        FTraduire = false;
    if (OnBeforeSave)
        OnBeforeSave(this);
    if (CheckQuestionnaire) {
        try {
            MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmSave, false, 0);
            if (!VerifQuestionnaire()) {
                FTraduire = traduire;
                return false;
            }
        } catch (...) {
            FTraduire = traduire;
            throw;
        }
    }

    FEnSauvegarde = true;
    // Saved under another name, the document still goes with the classic
    // file it went with.
    if (!TrimCtl(Fichier()).isEmpty())
        FFichierPPropre = GetFichierP();
    const auto fin = [this, traduire] {
        FEnSauvegarde = false;
        // The way back may have written another classic file to pair with,
        // under another name.
        IndexQuestPerime();
        FFichierPPropre.clear();
        FTraduire = traduire;
        if (OnAfterSave)
            OnAfterSave(this);
    };
    bool resultat = false;
    try {
        if (TrimCtl(FileName).isEmpty()) {
            DoOnErrorSave(SNomFichierIncorrect, EINVAL);
        } else {
            QString nom = FileName;
            if (ExtractFileExt(nom).isEmpty())
                nom += QStringLiteral(".Dvs");
            FFichier = nom;
            MajVerrou(SaveVultar ? ChangeFileExt(nom, QStringLiteral(".p")) : Fichier());
            // A classic file that is not written leaves the document file,
            // its backup and the quota file as they were: the document on
            // disk keeps matching the classic study, and the caller is told.
            if (!SaveVultar || GenereVultar(false)) {
                resultat = EnregistreTemp(RepTemp);
                if (SaveVultar)
                    SauveFichierQuotas(*this);
            }
        }
    } catch (...) {
        fin();
        throw;
    }
    fin();
    if (resultat)
        SignaleReferencesLaissees();
    return resultat;
}

bool TLDVNode::EnregistreTemp(const QString& RepTemp)
{
    // The new document is written beside its file rather than in RepTemp:
    // only a rename within one file system replaces the file whole, where a
    // copy from another folder could leave it cut.
    Q_UNUSED(RepTemp);
    const QString existant = ResolveExistingPath(Fichier());
    const QString document = existant.isEmpty() ? ResolvePathForWrite(Fichier()) : existant;
    TSauvegardeAtomique sauvegarde(document);
    sauvegarde.SetSauvegarde(ResolvePathForWrite(NomSauvegardeDocument(document)));
    if (!sauvegarde.open()) {
        DoOnErrorSave(sauvegarde.errorString(), static_cast<quint32>(sauvegarde.error()));
        return false;
    }

    bool ecrit = false;
    try {
        // Built in memory and written in one call: a document is small, and
        // its thousands of small fields would each cost a system call.
        TMemoryStream flux;
        ecrit = SaveToStream(flux) && sauvegarde.write(flux.Data());
        if (ecrit && !FOptionDoc->StockeCSTInDVS) {
            TMemoryStream constantes;
            FOptionDoc->Constantes().SaveToStream(constantes);
            EcritCompagnon(ResolvePathForWrite(ChangeFileExt(Fichier(), QStringLiteral(".cst"))),
                           constantes.Data());
        }
    } catch (const Exception& e) {
        sauvegarde.cancelWriting();
        DoOnErrorSave(e.Message(), errno != 0 ? errno : EIO);
        return false;
    }

    if (!ecrit) {
        const QString raison = sauvegarde.error() != 0
                                   ? sauvegarde.errorString()
                                   : QStringLiteral("Impossible d'enregistrer le fichier %1").arg(document);
        const int erreur = sauvegarde.error() != 0 ? sauvegarde.error() : EIO;
        sauvegarde.cancelWriting();
        DoOnErrorSave(raison, static_cast<quint32>(erreur));
        return false;
    }
    // Synced, the old file kept as the backup, then renamed over the old one.
    if (!sauvegarde.commit()) {
        DoOnErrorSave(sauvegarde.errorString(), static_cast<quint32>(sauvegarde.error()));
        return false;
    }
    // The document is sound and stays saved; its pages still need the files
    // it uses beside it. A file not copied makes the save not whole: the
    // designer is told which and why, and the document stays modified so
    // that the next save tries them again.
    TCopiesRessources copies;
    CopieFichierAttache(copies);
    if (!copies.NonCopiees().isEmpty()) {
        SetModified(true);
        DoOnErrorSave(copies.Message(), EIO);
        return false;
    }
    SetModified(false);
    return true;
}
