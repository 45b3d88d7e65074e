// Screenshots of the 3D view, saved as numbered PNG files that never overwrite earlier ones.
#include "mapcapture/Captures.h"

#include "app/Principale.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <system_error>

namespace mapcapture {

std::string cheminCapture(int numero)
{
    return (dossierCaptures / ("capture" + std::to_string(numero) + ".png")).string();
}

int plusGrandNumeroExistant(const std::filesystem::path& dossier)
{
    static const std::string prefixe = "capture", suffixe = ".png";
    int plusGrand = 0;
    std::error_code erreur;
    for (std::filesystem::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        if (nom.size() <= prefixe.size() + suffixe.size() || !nom.starts_with(prefixe) || !nom.ends_with(suffixe))
            continue;
        const std::string_view chiffres(nom.data() + prefixe.size(), nom.size() - prefixe.size() - suffixe.size());
        int numero = 0;
        const auto [fin_chiffres, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), numero);
        if (ec == std::errc() && fin_chiffres == chiffres.data() + chiffres.size())
            plusGrand = std::max(plusGrand, numero);
    }
    return plusGrand;
}

} // namespace mapcapture

void TfPrincipale::CaptureImageBTNClick()
{
    const engine::image::Bitmap image = viewport->context ? viewport->context->copyToBitmap(width, height)
                                                          : engine::image::Bitmap(width, height);
    std::error_code ignoree;
    std::filesystem::create_directories(mapcapture::dossierCaptures, ignoree);
    // The listing may miss captures (a folder that cannot be listed, another instance saving at this moment): the
    // save then finds the number taken and moves on to the next one, never replacing a file.
    const int plusGrand = mapcapture::plusGrandNumeroExistant(mapcapture::dossierCaptures);
    const int premier = std::max(indicePhoto, plusGrand < INT_MAX ? plusGrand + 1 : plusGrand);
    const int numero = premier + image.saveToNewFile([premier](int k) {
        return k <= INT_MAX - premier ? mapcapture::cheminCapture(premier + k) : std::string();
    });
    // After the last number there is none: the counter stays, and the next save fails as that name is taken.
    indicePhoto = numero < INT_MAX ? numero + 1 : numero;
}
