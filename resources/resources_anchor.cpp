// resources_anchor.cpp: gives the resource library a translation unit of its own.
namespace quillora {
int resourcesAnchor = 0;
}  // namespace quillora
