int main（）
{
    cout << “你好，世界”；
    f（a，b）；
}
