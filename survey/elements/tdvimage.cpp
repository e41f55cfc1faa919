#include "survey/elements/tdvimage.h"

#include "base/fileoperations.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "platform/winpath.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ressourceselements.h"
#include "survey/model/idocumentdv.h"

namespace {
// Documents before this version stored the element's name in its block.
constexpr double VersionSansNomImage = 2.32;
} // namespace

void TDVImage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    Href.clear();
    FFichier.clear();
    PosImg = TPlaceImageHoriz::thLeft;
    Remarq.clear();
}

QString TDVImage::GetTypeObjet() const
{
    return SImage;
}

QString TDVImage::Fichier() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichier);
}

void TDVImage::SetFichier(const QString& Value)
{
    FFichier = Value;
    LeTexte(SImage + QStringLiteral(" : ") + Value);
    FFieldName = FTexte;
}

void TDVImage::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Fichier());
}

void TDVImage::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, Fichier());
    StreamWriteByte(Flx, static_cast<quint8>(PosImg));
    StreamWriteAnsiStr(Flx, Remarq);
    StreamWriteUnicodeStr(Flx, Href);
}

void TDVImage::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    QString texte;
    if (GetVersion() < VersionSansNomImage && l.Ansi(texte))
        LeTexte(texte);
    if (l.Ansi(texte))
        SetFichier(texte);
    l.Octet(PosImg);
    l.Ansi(Remarq);
    l.Large(Href);
}

void TDVImage::ChangePath(const QString& Rep, bool IsCopyFile)
{
    TObjetDV::ChangePath(Rep, IsCopyFile);
    const QString fichier = Fichier();
    if (!FileExists(fichier))
        return;
    const QString destination = AjouteAntiSlash(Rep) + ExtractFileName(fichier);
    if (IsCopyFile)
        CopieFichier(fichier, destination, 1);
    SetFichier(destination);
}

void TDVImage::CopierFichierAttache(const QString& Path)
{
    TObjetDV::CopierFichierAttache(Path);
    QString fichier = FFichier;
    CopieSansEcraser(Path, Fichier(), fichier);
    if (fichier != FFichier)
        SetFichier(fichier);
}

int TDVImage::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    FFichier = GetCheminFichierLangueActive(DocumentDV(), FFichier);
    return resultat;
}

void TDVImage::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const QString source = Tp.GetTag(Index)->GetValeur(QStringLiteral("src"));
    if (!source.isEmpty())
        SetFichier(source);
}

void TDVImage::CreePropAppli()
{
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRImage"));
}

void TDVImage::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVImage*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FFichier = s->FFichier;
    PosImg = s->PosImg;
    Remarq = s->Remarq;
    Href = s->Href;
}
