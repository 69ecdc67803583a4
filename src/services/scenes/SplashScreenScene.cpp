/*
 * Builds the start-up scene in code: camera, splash picture, and the controllers for language,
 * sound, music, inventory and outside services. BuildSplashScreenScene runs the helpers in turn,
 * and each creates its game objects, adds components and fills in their public fields. Sounds and
 * music are wired through tables that pair a library name with a member pointer. SplashScript is
 * the part that later leaves the scene, so the controllers it and the menu rely on are created
 * here beforehand.
 */
#include "services/StartupScenes.hpp"

#include "platform/engine/AssetDir.hpp"

#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/LocalizationUIText.hpp"
#include "core/MainCameraScript.hpp"
#include "core/SoundController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SpriteSheetAnimation.hpp"
#include "platform/sdk/OutsideServices.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/AdController.hpp"
#include "services/AdMobController.hpp"
#include "services/FacebookController.hpp"
#include "services/FirebaseController.hpp"
#include "services/GPGSController.hpp"
#include "services/LocalNotificationController.hpp"
#include "services/MaxController.hpp"
#include "services/OwnAdController.hpp"
#include "services/RemoteImageDownloader.hpp"
#include "services/SplashScript.hpp"

#include <filesystem>
#include <string_view>
#include <utility>

namespace {

// The language files, in the order of their ids.
constexpr std::string_view kLanguageFiles[] = {"en", "ar", "fr", "de",      "ja",      "ko",
                                               "ru", "es", "tr", "zh-Hans", "zh-Hant", "it",
                                               "id", "pl", "pt", "th",      "vi"};

void AddLocalizationManager() {
    auto& manager =
        engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    const std::filesystem::path folder = engine::AssetDir() / "languages";
    // The position in this list is what identifies a language, so a new file belongs at the end of
    // kLanguageFiles: "en" is at index 0 and "tr" at index 8, and inserting before them would
    // shift both.
    for (const std::string_view file : kLanguageFiles)
        manager.languageFiles.push_back(folder / (std::string(file) + ".xml"));
    // These three fonts come from absolute system paths, not from the asset folder, so they depend
    // on the Noto fonts being installed there.
    manager.notoFontARABIC =
        engine::Font::Load("/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf");
    manager.notoFontEastern =
        engine::Font::Load("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
    manager.notoFontTHAI =
        engine::Font::Load("/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf");
    manager.cocogooseFont = engine::Font::Default();
}

// Puts the source on a child object of its own, so one controller can own several, each with
// separate clip and volume. The caller keeps a pointer to the returned component, so the child has
// to live as long as its parent.
engine::AudioSource& AddSource(engine::GameObject& parent, std::string name) {
    return engine::GameObject::Create(std::move(name), &parent.transform())
        .AddComponent<engine::AudioSource>();
}

void AddSoundController() {
    using C = SoundController;
    // Each row ties a clip's name in the sound library to the SoundController field that receives
    // it. A new sound needs both the field and a row here; a field without a row is not filled by
    // the loop below.
    static constexpr std::pair<std::string_view, C::Clip C::*> kClips[] = {
        {"buttonClick", &C::buttonClick},
        {"yayGerme1", &C::yayGerme1},
        {"yayGerme2", &C::yayGerme2},
        {"yayGerme3", &C::yayGerme3},
        {"yayGerme4", &C::yayGerme4},
        {"arrowThrow", &C::arrowThrow},
        {"arrowThrowFlamed", &C::arrowThrowFlamed},
        {"arrowThrowStrong", &C::arrowThrowStrong},
        {"arrowPenetrate", &C::arrowPenetrate},
        {"arrowFireSound", &C::arrowFireSound},
        {"arrowCrack", &C::arrowCrack},
        {"hitHead", &C::hitHead},
        {"hitBody", &C::hitBody},
        {"hitBody2", &C::hitBody2},
        {"hitLeg", &C::hitLeg},
        {"hitLeg2", &C::hitLeg2},
        {"hitHeadSaman", &C::hitHeadSaman},
        {"hitBodySaman", &C::hitBodySaman},
        {"hitLegSaman", &C::hitLegSaman},
        {"disappearSaman", &C::disappearSaman},
        {"helmetDown", &C::helmetDown},
        {"deathEnemy", &C::deathEnemy},
        {"deathPlayer", &C::deathPlayer},
        {"bloodSquirt", &C::bloodSquirt},
        {"potionShatter", &C::potionShatter},
        {"coinCaseSound", &C::coinCaseSound},
        {"buyItem", &C::buyItem},
        {"couldNotBuyItem", &C::couldNotBuyItem},
        {"shieldSound", &C::shieldSound},
        {"victory", &C::victory},
        {"campaignVictory", &C::campaignVictory},
        {"defeat", &C::defeat},
        {"campaignDefeat", &C::campaignDefeat},
        {"countDown", &C::countDown},
        {"diamondSpend", &C::diamondSpend},
        {"diamondBuy", &C::diamondBuy},
        {"mapCollectCoin", &C::mapCollectCoin},
        {"dragonFlame", &C::dragonFlame},
        {"dragonHeadshot", &C::dragonHeadshot},
        {"dragonDeath", &C::dragonDeath},
        {"batFly", &C::batFly},
        {"batHit", &C::batHit},
        {"batBite", &C::batBite},
    };
    engine::GameObject& object = engine::GameObject::Create("SoundController");
    C& sounds = object.AddComponent<C>();
    sounds.source = &AddSource(object, "source");
    sounds.sourceYayGerme = &AddSource(object, "sourceYayGerme");
    sounds.victoryDefeat = &AddSource(object, "victoryDefeat");
    sounds.sourceArrowThrow = &AddSource(object, "sourceArrowThrow");
    const engine::SoundLibrary& library = engine::SoundLibrary::Shared();
    // clip is a pointer to a member, so sounds.*clip selects the field: the row "victory" assigns
    // sounds.victory.
    for (const auto& [name, clip] : kClips)
        sounds.*clip = library.clip(name);
}

// The music starts with the menu's clip here; scene changes pick the rest.
void AddMusicController() {
    using C = BGMusicController;
    // Same scheme as the sound table: library name on the left, receiving field on the right.
    static constexpr std::pair<std::string_view, C::Clip C::*> kClips[] = {
        {"mainMenuClip", &C::mainMenuClip},
        {"trainingClip", &C::trainingClip},
        {"singlePlayerClip", &C::singlePlayerClip},
        {"singlePlayerAfterLevel10Clip", &C::singlePlayerAfterLevel10Clip},
        {"mapClip", &C::mapClip},
        {"campaignClip", &C::campaignClip},
        {"dragonClip", &C::dragonClip},
        {"japanClip", &C::japanClip},
    };
    engine::GameObject& object = engine::GameObject::Create("BGMusicController");
    C& music = object.AddComponent<C>();
    const engine::SoundLibrary& library = engine::SoundLibrary::Shared();
    for (const auto& [name, clip] : kClips)
        music.*clip = library.clip(name);
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    // Has to follow the loop above, which is what fills mainMenuClip.
    source.clip = music.mainMenuClip;
    source.loop = true;
    // Lets the looped clip begin by itself, with no Play call here.
    source.playOnAwake = true;
    source.SetVolume(C::kVolumeOn);
    // Hands the controller the source it will use for later changes of music.
    music.source = &source;
}

// What the splash shows: a dusk backdrop with rising embers, the emblem and title, the hint
// and a loading ring.
void BuildSplashView() {
    using engine::GameObject;
    GameObject& backdrop = GameObject::Create("Backdrop");
    auto& sky = backdrop.AddComponent<engine::SpriteRenderer>();
    sky.SetSprite("splash_background");
    // Far below the embers' -50, so the backdrop is drawn behind them.
    sky.sortingOrder = -100;

    GameObject& embers = GameObject::Create("Embers");
    // The emitter sits low in the scene, so the embers enter from below and drift up past the
    // emblem.
    embers.transform().SetPosition({0.0f, -5.6f, 0.0f});
    auto& fx = embers.AddComponent<engine::ParticleSystem>();
    fx.loop = true;
    fx.duration = 5.0f;
    // At 14 a second and at most 7 seconds of life, about 14 * 7 = 98 embers exist at once, which
    // stays under maxParticles. Raising the rate or the lifetime means raising that limit as well.
    fx.rateOverTime = 14.0f;
    fx.startLifetime = {4.0f, 7.0f};
    fx.startSpeed = {0.35f, 0.9f};
    fx.startSize = {0.05f, 0.13f};
    fx.startColor = {1.0f, 0.7f, 0.35f, 1.0f};
    // The first list holds colours and the second opacities, each with its moment as a share of
    // the ember's life. One that lives 5 seconds fades in to 0.9 after 1 second, falls to 0.6 at
    // 3.5 seconds and is gone at 5, so none pops in or out.
    fx.colorOverLifetime.SetKeys(
        {{engine::Color::white(), 0.0f}, {{1.0f, 0.45f, 0.3f, 1.0f}, 1.0f}},
        {{0.0f, 0.0f}, {0.9f, 0.2f}, {0.6f, 0.7f}, {0.0f, 1.0f}});
    // Embers shrink as they age: one that starts at 0.1 ends at 0.04.
    fx.endSizeFactor = 0.4f;
    // A negative value turns gravity into a slight lift.
    fx.gravityModifier = -0.01f;
    fx.shapeRadius = 9.0f;
    fx.shapeAngle = 30.0f;
    fx.maxParticles = 120;
    fx.sortingOrder = -50;

    GameObject& loading = GameObject::Create("LoadingAnimation");
    loading.transform().SetPosition({0.0f, -3.3f, 0.0f});
    auto& ring = loading.AddComponent<engine::SpriteRenderer>();
    ring.size = {1.2f, 1.2f};
    auto& spin = loading.AddComponent<engine::SpriteSheetAnimation>();
    // A grid of 4 by 2 holds 8 frames, so at 12 frames per second one round takes about 0.67
    // seconds.
    spin.sheet = engine::SpriteSheet::Grid("loading_sheet", 4, 2);
    spin.framesPerSecond = 12.0f;
    // Gives the ring a picture at once, before the animation has advanced. The sheet must be
    // assigned first.
    ring.sprite = spin.sheet.frame(0);

    using engine::DefaultControls;
    GameObject& canvas = DefaultControls::CreateCanvas();
    engine::Image& emblem = DefaultControls::CreateImage(canvas.transform(), "Emblem",
                                                         engine::Color::white(), "splash_emblem");
    // The emblem is decoration and should not catch pointer input.
    emblem.raycastTarget = false;
    // Emblem, title and hint share the anchor at the middle of the canvas and stack downwards by
    // their offsets of 170, -70 and -215. Moving or resizing one calls for a look at its
    // neighbours.
    emblem.GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 170.0f},
                                                        {330.0f, 330.0f});

    engine::Text& title = DefaultControls::CreateText(canvas.transform(), "Title", "QUILLFANG", 150,
                                                      DefaultControls::kInk);
    title.GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -70.0f},
                                                       {1500.0f, 190.0f});
    title.outlineWidth = 6.0f;
    title.outlineColor = {0.05f, 0.07f, 0.15f, 0.9f};

    engine::Text& hint = DefaultControls::CreateText(canvas.transform(), "HintText",
                                                     "Drag back from the bow and let go to shoot.",
                                                     42, {1.0f, 0.96f, 0.87f, 0.85f});
    hint.GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -215.0f},
                                                      {1400.0f, 120.0f});
    // Translations can be longer than the English line, so the hint may break within its 1400 wide
    // box.
    hint.wrap = true;
    // The key ties the hint to its entry in the language files; the English sentence above is only
    // its initial text.
    hint.gameObject().AddComponent<LocalizationUIText>().key = "SPLASH_HINT";
}
} // namespace

// The start-up scene: the camera, the splash, and the controllers that live for the run.
void BuildSplashScreenScene() {
    using engine::GameObject;
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    // Set back along z, so the scene's objects at z = 0 lie in front of the camera.
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.08f, 0.09f, 0.14f, 1.0f};
    camera.AddComponent<MainCameraScript>();

    // Its three second wait ends in a lookup of the GPGSController instance, so that controller
    // has to be created in this scene, as happens below.
    GameObject::Create("Splash").AddComponent<SplashScript>();
    BuildSplashView();

    AddLocalizationManager();
    AddSoundController();
    AddMusicController();

    GameObject::Create("InventoryController").AddComponent<InventoryController>();
    // Their layers first: nothing may add a layer later from inside another layer's hook.
    engine::OutsideServices::Install();
    GameObject::Create("GPGSController").AddComponent<GPGSController>();
    GameObject::Create("FirebaseController").AddComponent<FirebaseController>();
    GameObject::Create("MaxController").AddComponent<MaxController>();
    GameObject::Create("AdMobController").AddComponent<AdMobController>();
    GameObject::Create("AdController").AddComponent<AdController>();
    GameObject::Create("FacebookController").AddComponent<FacebookController>();
    GameObject::Create("LocalNotificationController").AddComponent<LocalNotificationController>();
    // This one and OwnAdController start their network work from their own Start, so adding them
    // here is enough to set the downloads going.
    GameObject::Create("RemoteImageDownloader").AddComponent<RemoteImageDownloader>();
    GameObject::Create("OwnAdController").AddComponent<OwnAdController>();
}
