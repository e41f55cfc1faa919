// Computed properties of the document: its folders, titles, log file and
// identifier, and the typed option documents of its container.
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/systemfunctions.h"
#include "base/tunentier.h"
#include "platform/winpath.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/toptiondocgen.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/ressourcesobjetsdv.h"

namespace {

// The folder with its final separator; created with its parents when asked
// and missing.
QString DossierAvecCreation(const QString& dossier, bool creer)
{
    if (dossier.isEmpty())
        return QString();
    const QString complet = IncludeTrailingPathDelimiter(dossier);
    if (creer && !DirectoryExists(complet))
        ForceDirectories(complet);
    return complet;
}

} // namespace

// ---- folders ----------------------------------------------------------------------------

QString TLDVNode::GetPathStyle() const
{
    return DossierAvecCreation(FPathStyle, FCreateDefaultDirectory);
}

void TLDVNode::SetPathStyle(const QString& Value)
{
    FPathStyle = Value;
    FDocumentTemplate->SetPathStyle(Value);
}

QString TLDVNode::GetPathModeleQuestions() const
{
    return DossierAvecCreation(FPathModeleQuestions, FCreateDefaultDirectory);
}

QString TLDVNode::GetPathCGI() const
{
    return DossierAvecCreation(FPathCGI, false);
}

void TLDVNode::GetListStyle(TStringList& TS) const
{
    ListeFichiersExtension(QStringLiteral(".NPR"), GetPathStyle(), TS, true);
}

QString TLDVNode::GetFichierStyle(int Index, const TStringList& TS) const
{
    if (Index < 0 || Index >= TS.Count())
        return QString();
    const auto* fichier = dynamic_cast<const TUnEntChaine*>(TS.Objects(Index));
    return fichier ? fichier->Chaine() : QString();
}

void TLDVNode::EffaceListStyle(TStringList& TS) const
{
    LibereObjetsListe(TS);
}

// ---- titles and names ----------------------------------------------------------------------

QString TLDVNode::TitlePage() const
{
    return GetTitlePage();
}

QString TLDVNode::GetTitlePage() const
{
    const int pages = const_cast<TLDVNode*>(this)->GetPageCount();
    if (!FTitlePage.isEmpty())
        return QStringLiteral("%1 (%2)").arg(FTitlePage).arg(pages);
    return QStringLiteral("%1 %2").arg(SPageNo).arg(pages);
}

QString TLDVNode::GetModeleDeDocument()
{
    const QString resolu = ResoutCheminFichier(FModeleDeDocument, GetPathStyle());
    if (resolu.compare(FModeleDeDocument, Qt::CaseInsensitive) != 0) {
        FModeleDeDocument = resolu;
        SetModified(true);
    }
    return resolu;
}

QString TLDVNode::GetTitreDocumentSecure()
{
    const QString titre = OptionDoc().TitreDocument();
    const QString nom = ExtractFileName(Fichier());
    const QString sansExtension = nom.left(nom.size() - ExtractFileExt(nom).size());
    return titre.compare(sansExtension, Qt::CaseInsensitive) == 0 ? QString() : titre;
}

QString TLDVNode::IdQuestionnaire()
{
    if (FIdQuestionnaire.isEmpty())
        FIdQuestionnaire = GetIdentifiantHorodate();
    return FIdQuestionnaire;
}

QString TLDVNode::LogFile()
{
    if (TrimCtl(FLogFile).isEmpty() || !HasDrive(FLogFile)) {
        if (!FFichier.isEmpty() && FileExists(FFichier))
            FLogFile =
                AjouteSuffixeNom(ChangeFileExt(FFichier, QStringLiteral(".txt")), QStringLiteral("_log"));
        else
            FLogFile = DossierBaseDocument() + AjouteSuffixeNom(ChangeFileExt(ExtractFileName(GetNomModule()),
                                                                              QStringLiteral(".txt")),
                                                                QStringLiteral("_log"));
    }
    return FLogFile;
}

bool TLDVNode::GenJavaExterieur()
{
    const TTypeExploitation exploitation = ParamExploit();
    if (exploitation == TTypeExploitation::teEMail || exploitation == TTypeExploitation::teEMailSite) {
        FGenJavaExterieur = false;
        return false;
    }
    return FGenJavaExterieur;
}

bool TLDVNode::UseClavierVirtuel() const
{
    return FOptionDoc->UseClavierVirtuel;
}

QString TLDVNode::ModeleClavierVirtuel()
{
    if (FModeleClavierVirtuel.isEmpty())
        FModeleClavierVirtuel = FPathJavascript + QStringLiteral("KeyboardMap.html");
    return FModeleClavierVirtuel;
}

// ---- events -------------------------------------------------------------------------------

void TLDVNode::DoOnBeforeVerifQuestionnaire()
{
    if (OnBeforeVerifQuestionnaire)
        OnBeforeVerifQuestionnaire(this);
}

void TLDVNode::DoOnAttachedFilesPlanDeTri(const QString& FichierPDT, TStringList& AttachedFiles)
{
    if (OnAttachedFilesPlanDeTri)
        OnAttachedFilesPlanDeTri(this, FichierPDT, AttachedFiles);
}

// ---- option documents -------------------------------------------------------------------------

// The cached document while the container still holds it; else the
// container's get-or-create, asked again at the next read when it answers
// nothing.
TOptionDocGen* TLDVNode::ParametresCache(TOptionDocGen*& Cache, const QString& Classe,
                                         const QString& Identificateur)
{
    if (Cache && Parametres().IndexOfIdentificateur(Identificateur) >= 0 &&
        Parametres().GetParIdentificateur(Identificateur) == Cache)
        return Cache;
    Cache = Parametres().GetParClasseIdentificateur(Classe, Identificateur);
    return Cache;
}

TOptionDocGen* TLDVNode::ParametresOMR()
{
    return ParametresCache(FParametresOMR, QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR"));
}

TOptionDocGen* TLDVNode::ParametresVultar()
{
    return ParametresCache(FParametresVultar, QStringLiteral("TOptionDocVultar"), QStringLiteral("VULTAR"));
}

TOptionDocGen* TLDVNode::ParametresTorvelin()
{
    return ParametresCache(FParametresTorvelin, QStringLiteral("TOptionDocTorvelin"),
                           QStringLiteral("TORVELIN"));
}

TOptionDocGen* TLDVNode::ParametresKordane()
{
    TOptionDocGen* avant = FParametresKordane;
    TOptionDocGen* mobile =
        ParametresCache(FParametresKordane, QStringLiteral("TOptionDocKordane"), QStringLiteral("KORDANE"));
    if (mobile && mobile != avant)
        if (auto* messages = dynamic_cast<IOptionDocMessages*>(mobile))
            messages->SetOnMessages(FOnInitMessages);
    return mobile;
}

// A cached document is always one the container holds; the container alone
// answers, so a cache left by a container read afresh is never trusted.
bool TLDVNode::IsParametresKordane() const
{
    return Parametres().IndexOfIdentificateur(QStringLiteral("KORDANE")) >= 0;
}
