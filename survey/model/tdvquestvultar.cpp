#include "survey/model/tdvquestvultar.h"

#include "base/fileoperations.h"
#include "base/logfile.h"
#include "base/trd_dv_ltag.h"
#include "platform/fichiercompagnon.h"
#include "platform/winpath.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

#include <cerrno>
#include <QFile>

namespace {

// The questionnaire as it was before this save, kept under ".~p" beside it.
// That name may be anything in a copied study folder: a link there (to a
// data file, say) is never written through. A backup that cannot be made is
// noted and the save goes on, as it always has.
void SauvePrecedent(const QString& questionnaire)
{
    // The questionnaire is the operator's own: read through its links, as
    // it is saved, but never waited on.
    QByteArray octets;
    TEtatCompagnon etat;
    QString raison;
    if (!LitFichierOrdinaire(ResolveExistingPath(questionnaire), octets, TLien::Suivi, &etat))
        raison = TexteRefusLecture(questionnaire, etat);
    else
        RemplaceCompagnon(ResolvePathForWrite(ChangeFileExt(questionnaire, QStringLiteral(".~p"))), octets,
                          &raison);
    if (!raison.isEmpty())
        WriteLogLine(raison);
}

} // namespace

TDVQuestVultar::TDVQuestVultar()
    : FListeRotation(std::make_unique<TObjectList<TStxGroupe>>()),
      FListeQuota(std::make_unique<TObjectList<TStxQuota>>()),
      FConstantes(std::make_unique<TConstantesVultar>())
{
    Init();
}

TDVQuestVultar::~TDVQuestVultar() = default;

void TDVQuestVultar::Init()
{
    FMotDePasse.clear();
    FUtilitaire = FTraitement = FParametrage = FSaisie = false;
    FNoMaxQuestionnaire = -1;
    FListeQuota->Clear();
    FListeRotation->Clear();
    FDerniereErreur = 0;
    FStockeCSTInP = false;
    FConstantes->Clear();
    Clear();
}

TDVQuestVultarItem* TDVQuestVultar::Add()
{
    auto entree = std::make_unique<TDVQuestVultarItem>();
    TDVQuestVultarItem* resultat = entree.get();
    Add(std::move(entree));
    return resultat;
}

int TDVQuestVultar::IndexOfNumDVS(qint32 AbsoluteIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->AbsoluteIndexDVS() == AbsoluteIndex)
            return i;
    return -1;
}

TRD_DV_LTag& TDVQuestVultar::Tags()
{
    if (!FLTags)
        FLTags = std::make_unique<TRD_DV_LTag>();
    return *FLTags;
}

void TDVQuestVultar::SetTags(const TRD_DV_LTag* Value)
{
    if (!Value) {
        FLTags.reset();
        return;
    }
    if (Value != FLTags.get())
        Tags().Assign(Value);
}

bool TDVQuestVultar::Sauvegarder(bool OldP)
{
    FDerniereErreur = 0;
    bool resultat = true;
    TvultarParam prm;

    // The questionnaire only borrows the questions: whatever happens, it
    // forgets them before it is freed so that the entries keep them.
    struct RenduQuestions
    {
        TDVQuestVultar& fichier;
        TvultarParam& prm;
        ~RenduQuestions()
        {
            try {
                prm.ClearLesChamps();
            } catch (...) {
                fichier.FDerniereErreur = quint32(errno);
            }
            // Nothing of the freed questionnaire stays bound to them.
            for (int i = 0; i < fichier.Count(); ++i)
                if (TVultarQuestion* q = fichier.Items(i)->TVQ()) {
                    q->SetOwner(nullptr);
                    q->SetOnFormule({});
                }
        }
    } rendu{*this, prm};

    bool libellesCourts = false;
    bool liens = false;
    for (int i = 0; i < Count(); ++i) {
        TVultarQuestion* q = Items(i)->TVQ();
        if (!q)
            continue;
        prm.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(q));
        if (q->ftitc.Count() > 0 || q->frepc.Count() > 0)
            libellesCourts = true;
        if (auto* texte = dynamic_cast<TvultarTexte*>(q); texte && texte->isLink())
            liens = true;
    }

    if (FileExists(FFichier))
        SauvePrecedent(FFichier);

    prm.SetNom(FFichier);
    // The file keeps the extension it is asked under, case included.
    const QString extension = ExtractFileExt(FFichier);
    if (extension.size() > 1)
        prm.SetExtension(extension);
    prm.SetGereStx(true);
    prm.MotPasse = FMotDePasse;
    prm.PasseU = FUtilitaire;
    prm.PasseT = FTraitement;
    prm.PasseS = FSaisie;
    prm.PasseP = FParametrage;
    prm.SetTags(FLTags.get());
    if (FNoMaxQuestionnaire != -1)
        prm.NoVersionMax = FNoMaxQuestionnaire;

    while (FListeQuota->Count() > 0)
        prm.QuotaDyn.Add(FListeQuota->Extract(0));
    while (FListeRotation->Count() > 0)
        prm.Rotation.Add(FListeRotation->Extract(0));

    prm.GetConstantes().Assign(*FConstantes);
    prm.SetStockeCSTInP(FStockeCSTInP);

    try {
        errno = 0;
        const quint8 version = FVersionVultar != 0 ? FVersionVultar : (OldP ? 21 : 23);
        prm.sauvegarde(version);
        // The short labels are filed by screen: numbered as the reader will
        // count the screens, or each goes to the question after a linked
        // text cell. Reading the stream layout, it counts a run of linked
        // cells as one screen as soon as it meets one; reading the old
        // layout, each cell as a screen of its own.
        prm.SetUseLink(version >= 22 && liens);
        if (libellesCourts)
            prm.GenereFichierPRE();
    } catch (...) {
        resultat = false;
        FDerniereErreur = quint32(errno);
    }
    return resultat;
}
