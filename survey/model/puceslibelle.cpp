#include "survey/model/puceslibelle.h"

#include "base/format.h"
#include "platform/winpath.h"
#include "survey/model/tobjetdv.h"

bool IsPuceQuestionValide(const TObjetDV& Element)
{
    return Element.UsePuceQuestion() && !Element.PuceQuestion().isEmpty() &&
           FileExists(Element.PuceQuestion());
}

QString GenLienImage(const QString& ImageFile, const QString& Lien)
{
    const QString adresse = HasDrive(Lien) ? ExtractFileName(Lien) : Lien;
    return Format(QStringLiteral("<a href=\"%s\" target=\"_blank\"><IMG SRC=\"%s\" border=\"0\" "
                                 "style=\"cursor:pointer\"></a>"),
                  {adresse, ExtractFileName(ImageFile)});
}
