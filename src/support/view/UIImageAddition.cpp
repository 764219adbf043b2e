/*
 * Captures views, and crops, scales, rotates, tints, masks and merges images on the CPU with
 * cairo. Most operations follow one path: make a transparent canvas, draw the image into a
 * rectangle, and read the canvas back as a new image. Two pixel formats meet here: images hold
 * straight RGBA bytes, cairo surfaces hold premultiplied 32-bit words, and surfaceOf and imageOf
 * convert between them. Cropping and the final masking step work on the straight bytes directly,
 * and the luminosity blend works on cairo's words. Inputs are not modified, and a missing image or
 * unusable size generally gives a null result.
 */
#include "src/support/view/UIImageAddition.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Window.hpp"
#include "src/support/NSDataAddition.hpp"

namespace {

using SurfaceRef = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using ContextRef = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

// Pixels for a side of `points` points at scale 1; a hair of rounding error is no pixel.
int pixelsFor(double points) {
  // 100.0000001 stays 100 pixels, while 100.2 needs 101.
  return static_cast<int>(std::ceil(points - 1e-6));
}

// The image's straight RGBA as cairo's premultiplied native-endian ARGB.
SurfaceRef surfaceOf(const ui::Image& image) {
  SurfaceRef surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight()),
                     cairo_surface_destroy);
  // cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards, or
  // it may work with stale contents.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const std::uint8_t* in = image.rgba().data();
  for (int y = 0; y < image.pixelHeight(); ++y) {
    // Rows are found through the stride, since cairo may pad them. The image's own bytes are read
    // without gaps.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.pixelWidth(); ++x, in += 4) {
      const std::uint32_t a = in[3];
      // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25727 / 255, stored as 100.
      const auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | premultiply(in[0]) << 16 | premultiply(in[1]) << 8 | premultiply(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// The reverse of surfaceOf. The surface has to be a 32-bit ARGB image surface, because its memory
// is read as whole words.
ui::ImageRef imageOf(cairo_surface_t* surface, double scale = 1) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint32_t p = row[x], a = p >> 24;
      const auto straight = [a](std::uint32_t c) {
        // Divides the alpha back out, rounded to nearest. A stored 100 at alpha 128 gives 199, so
        // a colour that was 200 can lose a step on the way through. Alpha 0 has no colour left to
        // recover, and is answered as 0 without dividing.
        return a ? static_cast<std::uint8_t>((c * 255 + a / 2) / a) : 0;
      };
      out[0] = straight(p >> 16 & 0xFF);
      out[1] = straight(p >> 8 & 0xFF);
      out[2] = straight(p & 0xFF);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return ui::Image::fromPixels(width, height, std::move(rgba), scale);
}

// A transparent canvas of `size` points at scale 1.
struct Canvas {
  // The deleters are function pointers, so they are set here and later reset() calls replace just
  // the pointer. Members are destroyed in reverse order, which releases the context before its
  // surface.
  SurfaceRef surface{nullptr, cairo_surface_destroy};
  ContextRef cr{nullptr, cairo_destroy};

  static std::optional<Canvas> make(const ui::Size& size) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sides.
    // The upper bound limits the memory one canvas can take.
    if (!(size.width > 0 && size.height > 0) || size.width > 16384 || size.height > 16384)
      return std::nullopt;
    Canvas canvas;
    canvas.surface.reset(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsFor(size.width), pixelsFor(size.height)));
    canvas.cr.reset(cairo_create(canvas.surface.get()));
    // A surface that could not be created puts its error into the context, so this one test covers
    // both.
    if (cairo_status(canvas.cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return canvas;
  }

  // The image stretched over the rectangle (in the current user space).
  void draw(const ui::Image& image, const ui::Rect& rect, double alpha = 1,
            cairo_operator_t op = CAIRO_OPERATOR_OVER) {
    // An empty rectangle would give a zero scale, which cairo treats as an invalid matrix; the
    // context would then stay in its error state.
    if (rect.isEmpty()) return;
    SurfaceRef source = surfaceOf(image);
    cairo_t* c = cr.get();
    cairo_save(c);
    // Moving first and scaling second makes one user unit equal one image pixel, with the origin
    // at the rectangle's corner. An image 200 pixels wide in a rectangle 100 wide is scaled by
    // 0.5.
    cairo_translate(c, rect.x(), rect.y());
    cairo_scale(c, rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
    cairo_set_source_surface(c, source.get(), 0, 0);
    // Smoothing near the border would otherwise mix in the transparent area outside the image and
    // leave faded edges.
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    cairo_rectangle(c, 0, 0, image.pixelWidth(), image.pixelHeight());
    // The padded source has no end, so the clip is what confines the paint to the rectangle.
    cairo_clip(c);
    cairo_set_operator(c, op);
    cairo_paint_with_alpha(c, alpha);
    // Drops the transform, clip and operator, so a later draw starts from the caller's settings.
    cairo_restore(c);
  }

  ui::ImageRef image() { return imageOf(surface.get()); }
};

struct Rgb {
  double r, g, b;
};

// Brightness of a colour with weights that add up to 1, so adding the same amount to all three
// channels raises the result by that amount.
double lum(const Rgb& c) {
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// The backdrop's hue and saturation with the source's luminosity.
Rgb setLum(Rgb c, double l) {
  const double d = l - lum(c);
  // The equal shift reaches the wanted luminosity but can push channels out of range. Red (1, 0,
  // 0) has 0.3; asked for 0.8 it becomes (1.5, 0.5, 0.5).
  c = {c.r + d, c.g + d, c.b + d};
  const double n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
  l = lum(c);
  // Pulls the channels towards the luminosity until the outermost one is at the limit, which keeps
  // the luminosity. In the red example the factor is 0.2 / 0.7, giving about (1, 0.71, 0.71),
  // again 0.8. Channels that start within 0 to 1 lie at most 1 apart, so the shift cannot overrun
  // both ends.
  const auto clip = [&](double v) {
    if (n < 0 && l - n > 0) v = l + (v - l) * l / (l - n);
    if (x > 1 && x - l > 0) v = l + (v - l) * (1 - l) / (x - l);
    return v;
  };
  return {clip(c.r), clip(c.g), clip(c.b)};
}

// Draws the image in the rectangle onto the canvas with the luminosity blend mode, at `alpha`.
// Done here on the pixels: the blend has to hold where the canvas is still transparent too.
void blendLuminosity(Canvas& canvas, const ui::Image& image, const ui::Rect& rect, double alpha) {
  cairo_surface_t* target = canvas.surface.get();
  const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
  // The image is first drawn normally on a layer as large as the target, which settles placing and
  // resampling. The two surfaces can then be blended pixel by pixel at equal coordinates.
  auto layer = Canvas::make({double(width), double(height)});
  if (!layer) return;
  layer->draw(image, rect);
  cairo_surface_flush(layer->surface.get());
  cairo_surface_flush(target);
  const int stride = cairo_image_surface_get_stride(target);
  const int layerStride = cairo_image_surface_get_stride(layer->surface.get());
  unsigned char* dst = cairo_image_surface_get_data(target);
  const unsigned char* src = cairo_image_surface_get_data(layer->surface.get());
  const auto channel = [](std::uint32_t p, int shift) { return (p >> shift & 0xFF) / 255.0; };
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * stride);
    const auto* in =
        reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * layerStride);
    for (int x = 0; x < width; ++x) {
      const double as = channel(in[x], 24) * alpha, ab = channel(out[x], 24);
      // A transparent source leaves the backdrop as it is, and would divide by zero below.
      if (as == 0) continue;
      // Premultiplied source (faded by alpha) and backdrop, and their plain colours.
      const Rgb cs{channel(in[x], 16) * alpha, channel(in[x], 8) * alpha, channel(in[x], 0) * alpha};
      const Rgb cb{channel(out[x], 16), channel(out[x], 8), channel(out[x], 0)};
      const Rgb plainS{cs.r / as, cs.g / as, cs.b / as};
      const Rgb plainB = ab > 0 ? Rgb{cb.r / ab, cb.g / ab, cb.b / ab} : Rgb{0, 0, 0};
      const Rgb mixed = setLum(plainB, lum(plainS));
      const auto compose = [&](double s, double b, double m) {
        // The source shows where the backdrop is absent, the backdrop where the source is absent,
        // and the mixed colour where they overlap. On an empty canvas ab is 0 and the source comes
        // through unchanged. A source at 0.2 over an opaque backdrop gives 0.8 of the backdrop
        // plus 0.2 of the mix.
        return std::clamp(s * (1 - ab) + b * (1 - as) + as * ab * m, 0.0, 1.0);
      };
      const double ao = as + ab * (1 - as);
      const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
      // A premultiplied channel must not exceed its alpha, or imageOf would compute more than 255
      // for it. The min holds that against rounding.
      out[x] = byte(ao) << 24 | byte(std::min(ao, compose(cs.r, cb.r, mixed.r))) << 16 |
               byte(std::min(ao, compose(cs.g, cb.g, mixed.g))) << 8 |
               byte(std::min(ao, compose(cs.b, cb.b, mixed.b)));
    }
  }
  cairo_surface_mark_dirty(target);
}

// Shared end of the scaling methods: the image drawn at `place` on a canvas of `size`. A null
// image, a refused size and a failed conversion all end in one message and a null result.
ui::ImageRef drawScaled(const ui::ImageRef& image, const ui::Size& size, const ui::Rect& place) {
  auto canvas = image ? Canvas::make(size) : std::nullopt;
  ui::ImageRef result;
  if (canvas) {
    canvas->draw(*image, place);
    result = canvas->image();
  }
  if (!result) std::fputs("could not scale image\n", stderr);
  return result;
}

// Aspect fit (`fill` false) or aspect fill of the image in the size, centred.
ui::Rect proportionalPlace(const ui::Size& imageSize, const ui::Size& target, bool fill) {
  // Equal sizes skip the division, so the image is placed without rounding error.
  if (imageSize == target) return {{0, 0}, target};
  const double widthFactor = target.width / imageSize.width, heightFactor = target.height / imageSize.height;
  const double factor = fill ? std::max(widthFactor, heightFactor) : std::min(widthFactor, heightFactor);
  const ui::Size scaled{imageSize.width * factor, imageSize.height * factor};
  ui::Point origin;
  // Centres along the axis that did not set the factor. For 200x100 in 100x100 the factors are 0.5
  // and 1. Fit takes 0.5, gives 100x50 and moves it down by 25; fill takes 1, keeps 200x100 and
  // moves it left by 50, so both sides are cut by the canvas.
  if (fill ? widthFactor > heightFactor : widthFactor < heightFactor) {
    origin.y = (target.height - scaled.height) / 2;
  } else if (widthFactor != heightFactor) {
    origin.x = (target.width - scaled.width) / 2;
  }
  return {origin, scaled};
}

// The view as the renderer draws it at `scale`, laid on black when `opaque`.
ui::ImageRef snapshot(ui::View& view, double scale, bool opaque) {
  // The negated test also refuses NaN.
  if (!(scale > 0)) return nullptr;
  render::Bitmap bitmap = render::snapshotView(view, scale);
  if (bitmap.isNull()) return nullptr;
  if (!opaque) return imageOf(bitmap.surface(), scale);
  ContextRef cr(cairo_create(bitmap.surface()), cairo_destroy);
  // Paints the black behind what the renderer has already drawn, so opaque content stays and
  // translucent parts darken.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_OVER);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  return imageOf(bitmap.surface(), scale);
}

}  // namespace

ui::ImageRef UIImageAddition::grabScreenWithScale(double scale) {
  // Captures the key window alone, not a composite of the windows; without a key window the result
  // is null.
  for (const auto& window : render::screenWindows()) {
    if (window->isKeyWindow()) return snapshot(*window, scale, true);
  }
  return nullptr;
}

ui::ImageRef UIImageAddition::grabImageWithView(const ui::ViewRef& view, double scale) {
  return view ? snapshot(*view, scale, true) : nullptr;
}

ui::ImageRef UIImageAddition::captureView(const ui::ViewRef& view, const ui::Rect& frame) {
  // Scale 1 makes a point equal a pixel, so the frame can be used directly as a crop in pixels.
  // Transparency is kept, and a failed snapshot passes through imageAtRect as null.
  return view ? imageAtRect(snapshot(*view, 1, false), frame) : nullptr;
}

ui::ImageRef UIImageAddition::mergeWithImage1(const ui::ImageRef& image1, const ui::ImageRef& image2,
                                              const ui::Rect& frame1, const ui::Rect& frame2,
                                              const ui::Size& size) {
  auto canvas = Canvas::make(size);
  if (!canvas) return nullptr;
  // Order matters. The first image meets an empty canvas and is laid down with its own colours;
  // the second then shifts the lightness of what is there by a fifth, and shows its own colours,
  // faded, where the canvas is still empty. Either image may be missing.
  if (image1) blendLuminosity(*canvas, *image1, frame1, 1.0);
  if (image2) blendLuminosity(*canvas, *image2, frame2, 0.2);
  return canvas->image();
}

ui::ImageRef UIImageAddition::maskImage(const ui::ImageRef& image, const ui::ImageRef& mask) {
  if (!image || !mask) return nullptr;
  // The mask at the image's pixel size, over black: a transparent part of it shows the image.
  auto canvas = Canvas::make({double(image->pixelWidth()), double(image->pixelHeight())});
  if (!canvas) return nullptr;
  cairo_set_source_rgb(canvas->cr.get(), 0, 0, 0);
  cairo_paint(canvas->cr.get());
  canvas->draw(*mask, {0, 0, double(image->pixelWidth()), double(image->pixelHeight())});
  ui::ImageRef stretched = canvas->image();
  if (!stretched) return nullptr;

  std::vector<std::uint8_t> rgba = image->rgba();
  // The canvas has the image's pixel dimensions, so one index addresses the same pixel in both
  // buffers. The black ground makes the mask opaque, so its own transparency has already become
  // darkness.
  const std::vector<std::uint8_t>& m = stretched->rgba();
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const double luminance = (0.299 * m[i] + 0.587 * m[i + 1] + 0.114 * m[i + 2]) / 255.0;
    // Light parts of the mask hide and dark parts show. White gives alpha 0, black keeps the
    // alpha, and a grey of 128 takes an alpha of 200 to about 100. The colour bytes can stay,
    // since they are not premultiplied.
    rgba[i + 3] = static_cast<std::uint8_t>(std::lround(rgba[i + 3] * (1.0 - luminance)));
  }
  return ui::Image::fromPixels(image->pixelWidth(), image->pixelHeight(), std::move(rgba), image->scale());
}

ui::ImageRef UIImageAddition::scaleImage(const ui::ImageRef& image, const ui::Size& size) {
  return imageByScalingToSize(image, size);
}

ui::ImageRef UIImageAddition::colorizeImage(const ui::ImageRef& image, const ui::Color& color) {
  if (!image) return nullptr;
  const ui::Size size = image->size();
  auto canvas = Canvas::make(size);
  if (!canvas) return nullptr;
  cairo_t* c = canvas->cr.get();
  // The colour where the image is, then the image multiplied over it.
  SurfaceRef shape = surfaceOf(*image);
  cairo_save(c);
  // The shape is measured in pixels and the canvas in the image's size, so the scale brings them
  // together. The image's alpha then acts as a stencil for the colour.
  cairo_scale(c, size.width / image->pixelWidth(), size.height / image->pixelHeight());
  cairo_set_source_rgba(c, color.r, color.g, color.b, color.a);
  cairo_mask_surface(c, shape.get(), 0, 0);
  cairo_restore(c);
  // With opaque pixels and an opaque colour, white takes the colour, black stays black, and greys
  // become darker shades of it.
  canvas->draw(*image, {{0, 0}, size}, 1.0, CAIRO_OPERATOR_MULTIPLY);
  return canvas->image();
}

ui::ImageRef UIImageAddition::imageAtRect(const ui::ImageRef& image, const ui::Rect& rect) {
  if (!image) return nullptr;
  // The rectangle is in pixels, rounded outwards and cut to the image. From x 10.4 with width 20,
  // columns 10 up to but not including 31 are kept, 21 in all.
  const int left = std::max(0, static_cast<int>(std::floor(rect.minX())));
  const int top = std::max(0, static_cast<int>(std::floor(rect.minY())));
  const int right = std::min(image->pixelWidth(), static_cast<int>(std::ceil(rect.maxX())));
  const int bottom = std::min(image->pixelHeight(), static_cast<int>(std::ceil(rect.maxY())));
  // A rectangle that is empty on whole pixels or lies outside the image leaves nothing to copy.
  if (right <= left || bottom <= top) return nullptr;
  const int width = right - left, height = bottom - top;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Rows have no padding, so a pixel's offset is row times width plus column, times four bytes.
    const auto from =
        image->rgba().begin() + (static_cast<std::ptrdiff_t>(top + y) * image->pixelWidth() + left) * 4;
    std::copy(from, from + width * 4, rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
  }
  return ui::Image::fromPixels(width, height, std::move(rgba));
}

ui::ImageRef UIImageAddition::imageByScalingProportionallyToSize(const ui::ImageRef& image,
                                                                 const ui::Size& size) {
  // A null image has no size to ask for; drawScaled still reports the failure.
  if (!image) return drawScaled(image, size, {});
  return drawScaled(image, size, proportionalPlace(image->size(), size, false));
}

ui::ImageRef UIImageAddition::imageByScalingProportionallyToMinimumSize(const ui::ImageRef& image,
                                                                        const ui::Size& size) {
  if (!image) return drawScaled(image, size, {});
  // Covers the whole size and loses what sticks out, where the method above keeps the whole image
  // and leaves transparent bars.
  return drawScaled(image, size, proportionalPlace(image->size(), size, true));
}

ui::ImageRef UIImageAddition::imageByScalingToSize(const ui::ImageRef& image, const ui::Size& size) {
  // Width and height are stretched independently, so the proportions can change.
  return drawScaled(image, size, {{0, 0}, size});
}

ui::ImageRef UIImageAddition::imageRotatedByDegrees(const ui::ImageRef& image, double degrees) {
  if (!image || !std::isfinite(degrees)) return nullptr;
  const double radians = degrees * std::numbers::pi / 180.0;
  const ui::Size size = image->size();
  const double cosine = std::abs(std::cos(radians)), sine = std::abs(std::sin(radians));
  // The smallest upright box around the rotated image. 100x50 turned by 90 degrees needs 50x100,
  // and by 45 degrees about 106.07 each way, which becomes 107 pixels. The absolute values make it
  // hold in all quadrants.
  const ui::Size box{size.width * cosine + size.height * sine, size.width * sine + size.height * cosine};
  auto canvas = Canvas::make(box);
  if (!canvas) return nullptr;
  cairo_t* c = canvas->cr.get();
  // The pivot is the middle of the real pixel canvas, not of the fractional box, so the rounding
  // is shared by both sides. The image is then drawn centred on that origin. With y pointing down,
  // a positive angle turns clockwise.
  cairo_translate(c, pixelsFor(box.width) / 2.0, pixelsFor(box.height) / 2.0);
  cairo_rotate(c, radians);
  canvas->draw(*image, {-size.width / 2, -size.height / 2, size.width, size.height});
  return canvas->image();
}

ui::ImageRef UIImageAddition::imageRotatedByRadians(const ui::ImageRef& image, double radians) {
  // An infinite or NaN angle stays so after the conversion and is refused by the method called.
  return imageRotatedByDegrees(image, radians * 180.0 / std::numbers::pi);
}

std::optional<std::string> UIImageAddition::contentTypeForImageData(std::string_view data) {
  return NSDataAddition::contentTypeForImageData(data);
}
