#include "survey/model/tdvquestionconservee.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/stxlecteur.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstx.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxowner.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"

namespace {

// The syntax lines of the one kept question go back to it, attached the
// way the questionnaire attaches them when it reads its file.
class TStxQuestionSeule : public TStxOwner
{
public:
    explicit TStxQuestionSeule(TVultarQuestion& Question) : FQuestion(Question) {}
    int NbQuestionsStx() const override { return 1; }
    void AttacherStx(int, std::unique_ptr<TStx> item) override
    {
        if (!item)
            return;
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(&FQuestion))
            if (auto* stx = dynamic_cast<const TStxCalcule*>(item.get()))
                calcul->SetNbDecimal(stx->NbDecimal);
        const qint32 reponse = item->NumReponse;
        FQuestion.AjouteStx(reponse, std::move(item));
    }
    void AjouterRotation(std::unique_ptr<TStxGroupe>) override {}
    void AjouterQuotaDyn(std::unique_ptr<TStxQuota>) override {}
    void SetImageFond(const QString&) override {}
    void GarderLigne(const QString&) override {}

private:
    TVultarQuestion& FQuestion;
};

} // namespace

void TDVQuestionConservee::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    TMemoryStream b;
    StreamWriteInt32(b, qint32(FDefinition.size()));
    b.WriteBuffer(FDefinition.constData(), FDefinition.size());
    StreamWriteStrings(b, FSyntaxe);
    StreamWriteUnicodeStr(b, FMotif);
    StreamWriteByte(b, FVersionAncienne);
    StreamWriteInt32(b, qint32(FAncien.size()));
    b.WriteBuffer(FAncien.constData(), FAncien.size());
    EcritBlocNiveau(Flx, b);
}

void TDVQuestionConservee::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TMemoryStream b;
    if (!LitBlocNiveau(Flx, b))
        return;
    const qint32 taille = StreamReadInt32(b);
    if (taille > 0 && taille <= b.Remaining()) {
        FDefinition.resize(taille);
        b.ReadBuffer(FDefinition.data(), taille);
    }
    if (!b.AtEnd())
        StreamReadStrings(b, FSyntaxe);
    if (!b.AtEnd())
        StreamReadUnicodeStr(b, FMotif);
    if (b.Remaining() < 5)
        return;
    FVersionAncienne = StreamReadByte(b);
    const qint32 ancien = StreamReadInt32(b);
    if (ancien > 0 && ancien <= b.Remaining() && ancien < TGrosArray::Taille) {
        FAncien.resize(ancien);
        b.ReadBuffer(FAncien.data(), ancien);
    }
}

QString TDVQuestionConservee::GetTypeObjet() const
{
    return QStringLiteral("Question conservée");
}

QString TDVQuestionConservee::ClasseConservee() const
{
    std::unique_ptr<TVultarQuestion> question(GetVultarQuestion());
    return question ? question->ClassName() : QString();
}

QByteArray TDVQuestionConservee::Empreinte() const
{
    QByteArray e = FDefinition;
    e += '\0' + FSyntaxe.join(u'\n').toUtf8() + '\0' + FAncien + '\0' + Libelle().toUtf8();
    e += '\0' + QByteArray::number(FNumeroUniqueDeQuestion);
    return e;
}

void TDVQuestionConservee::SetElementMontre(std::unique_ptr<TObjetDV> Element, const QByteArray& Empreinte)
{
    if (FMontre)
        FMontresAnciens.push_back(std::move(FMontre));
    FMontre = std::move(Element);
    FEmpreinteMontre = Empreinte;
}

TVultarQuestion* TDVQuestionConservee::GetVultarQuestion() const
{
    std::unique_ptr<TVultarQuestion> question;
    if (!FAncien.isEmpty()) {
        TGrosArray tampon;
        tampon.Write(1, FAncien.constData(), FAncien.size());
        const quint8 type = FVersionAncienne <= 5 ? tampon.Byte(6) : tampon.Byte(7);
        question = CreateQuestion(type);
        if (question)
            question->Create(type, FVersionAncienne, &tampon, nullptr);
    }
    if (!question) {
        if (FDefinition.size() < 4)
            return nullptr;
        TMemoryStream flux(FDefinition);
        question = CreateQuestionFromStreamCode(StreamReadInt32(flux));
        if (!question)
            return nullptr;
        question->LoadFromStream(flux);
        // A numeric question fixes its cell when it reads its definition,
        // from the questionnaire it belongs to; read alone it would take the
        // newer cell whatever the file it goes back to.
        if (dynamic_cast<TvultarQuanti*>(question.get()))
            question->SetTailleQuestion(0);
    }
    TStringList lignes;
    lignes.Assign(FSyntaxe);
    TStxQuestionSeule proprietaire(*question);
    StxLecteur::AnalyserLignes(lignes, proprietaire);
    // The document's theme and table marks frame the question, as they
    // frame every other one.
    question->TypeTheme = 0;
    question->TypeTableau = 0;
    question->FTheme.Clear();
    question->FTableau.Clear();
    question->NumeroUnique = FNumeroUniqueDeQuestion;
    // A title is only text: one given in the document goes to the file
    // instead of the kept one, which the element was labelled with.
    QString titre = question->GetTitre().Text();
    titre.remove(QStringLiteral("\r\n"));
    if (!Libelle().trimmed().isEmpty() && Libelle().trimmed() != titre.trimmed()) {
        question->FTitre.Clear();
        question->FTitre.Add(Libelle());
    }
    return question.release();
}

void TDVQuestionConservee::ConserveQuestion(TVultarQuestion& TVQ, quint8 VersionAncienne)
{
    SetVultarQuestion(&TVQ);
    if (VersionAncienne == 0 || VersionAncienne >= 22)
        return;
    TGrosArray tampon;
    const qint64 longueur = qint64(TVQ.LaSauvegarde(VersionAncienne, tampon)) - 1;
    if (longueur <= 0)
        return;
    FAncien = tampon.Mid(1, longueur);
    FVersionAncienne = VersionAncienne;
}

bool TDVQuestionConservee::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    FDefinition.clear();
    FSyntaxe.clear();
    FAncien.clear();
    FVersionAncienne = 0;
    if (!TVQ)
        return resultat;
    TMemoryStream flux;
    TVQ->SaveToStream(flux);
    FDefinition = flux.Data();
    TStringList lignes;
    if (TVQ->LiStx.Count() > 0)
        TVQ->Dedoublonnage();
    for (int j = 0; j < TVQ->LiStx.Count(); ++j)
        TVQ->LiStx.Items(j)->Sauver(lignes, 1);
    FSyntaxe = lignes.ToQStringList();
    return resultat;
}

void TDVQuestionConservee::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FState = TChampsStringState::ssInvisible;
}

void TDVQuestionConservee::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVQuestionConservee*>(&Source);
    if (!source || source == this || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FDefinition = source->FDefinition;
    FSyntaxe = source->FSyntaxe;
    FMotif = source->FMotif;
    FAncien = source->FAncien;
    FVersionAncienne = source->FVersionAncienne;
}
